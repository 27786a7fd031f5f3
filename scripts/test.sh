#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The house rules first: formatting and the glossary take seconds, a build minutes.
"$root/scripts/house-rules.sh"
build="$root/build/test"
# glibc's malloc on transparent huge pages for every program the run starts, where the kernel
# gives them only on request: the assembler and the alone check's parser fault their heaps in 4 KB
# at a time otherwise, and take about a quarter less CPU time so (scripts/alone_check.py,
# HUGE_PAGES). The compiler proper and the sanitized programs keep their own allocators and are
# not changed.
case ":${GLIBC_TUNABLES:-}:" in
*:glibc.malloc.hugetlb=*) ;;
*) export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" ;;
esac
# Line tables and function names only (-g1): the sanitizers' stack traces still name every
# function, file and line, and the build costs about a quarter less than with full debug
# information.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DTEMBRA_SANITIZE=ON -DTEMBRA_WERROR=ON
cmake --build "$build"
# The build compiles the sources sixteen to a file: each must also compile on its own, or a change
# of the batches' size or order breaks the build.
"$root/scripts/compile-alone.py" "$build"
# Chart dates must not depend on the host's zone: run under a zone far from the charts' own.
export TZ=America/New_York
# The program's clock stands on a day after 2020, so that every chart a test makes "today" is a
# current one; a test that needs another day sets its own.
export TEMBRA_NOW=2027-04-01
export QT_QPA_PLATFORM=offscreen
# The sanitizer runtime of GCC 12 takes a dynamic TLS block for one with the header of a glibc older
# than 2.25 whenever the block happens to start at that header's offset in a page, and the leak
# check's tracer then dies on the range it reads (a test binary passes or fails by where its heap
# stands). Dynamic TLS is not intercepted; every leak on the heap is still reported.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
