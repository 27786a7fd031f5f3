#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The house rules first: formatting and the glossary take seconds, a build minutes.
"$root/scripts/house-rules.sh"
build="$root/build/test"
# glibc's malloc on transparent huge pages for every program the run starts, where the kernel
# gives them only on request: otherwise the compiler and the alone check's parser fault their
# heaps in 4 KB at a time and take a tenth to a quarter more CPU time (scripts/alone_check.py,
# HUGE_PAGES). The sanitized programs keep their own allocator and are not changed.
case ":${GLIBC_TUNABLES:-}:" in
*:glibc.malloc.hugetlb=*) ;;
*) export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" ;;
esac
# Line tables and function names only (-g1): the sanitizers' stack traces still name every
# function, file and line, and the build costs about a quarter less than with full debug
# information. Clang (installed with the packages, as the alone check parses with it) compiles
# this sanitized debug build in less than half the CPU time GCC 12 takes; its warnings hold as
# errors too. A folder made with another compiler is configured anew.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_CXX_COMPILER=clang++-19 -DTEMBRA_SANITIZE=ON -DTEMBRA_WERROR=ON
# Two files of one target that define one name for themselves break the build once a new file
# shifts them into one unity batch: refused before they meet (seconds, from the configured tree).
"$root/scripts/local_names.py" "$build"
# The programs as users build them (scripts/run.sh: the system's compiler, GCC 12 on Debian 12, in
# a release build), with warnings as errors: what that compiler refuses or warns of fails here,
# whatever the sanitizers' build takes. It warns of every deprecated function of Qt or the
# standard library the programs call.
"$root/scripts/build-programs.sh" "$root/build/users" --werror tembra marquell
cmake --build "$build"
# The build compiles the sources sixteen to a file: each must also compile on its own, and so must
# each header they reach, or a change of the batches' size or order breaks the build.
"$root/scripts/compile-alone.py" "$build"
# Chart dates must not depend on the host's zone: run under a zone far from the charts' own.
export TZ=America/New_York
# The program's clock stands on a day after 2020, so that every chart a test makes "today" is a
# current one; a test that needs another day sets its own.
export TEMBRA_NOW=2027-04-01
export QT_QPA_PLATFORM=offscreen
# The sanitizer runtime of GCC 12 took a dynamic TLS block for one with the header of a glibc
# older than 2.25 whenever the block happened to start at that header's offset in a page, and the
# leak check's tracer then died on the range it read (a test binary passed or failed by where its
# heap stood). GCC's runtime is taken from clang's, and the fault was never shown gone from it:
# dynamic TLS is not intercepted; every leak on the heap is still reported.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
