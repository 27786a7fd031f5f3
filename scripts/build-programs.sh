#!/usr/bin/env bash
# Configures and builds the programs as users get them: a release build with the system's
# compiler, no tests and no benchmarks. scripts/run.sh builds so in build/run; scripts/test.sh
# builds the same in a folder of its own with warnings as errors, so that what the users' build
# refuses cannot pass the test command.
#
#   scripts/build-programs.sh BUILD_DIR [--werror] TARGET...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
options=()
if [ "${1:-}" = "--werror" ]; then
    options+=(-DTEMBRA_WERROR=ON)
    shift
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBRA_TESTS=OFF \
    -DTEMBRA_BENCH=OFF "${options[@]}"
cmake --build "$build" --target "$@"
