#!/usr/bin/env bash
# The house rules a script can check (CONTRIBUTING.md), before anything is built: every C++ file
# under src/, tests/ and bench/ is as clang-format leaves it (the repository's .clang-format), and
# every romanised word of the identifiers under src/ has its row in docs/GLOSSARY.md
# (scripts/glossary-words.py), and no stable sort of the standard library is called (the
# program's own is platform/StableSort.h). Lists what breaks a rule and exits 1; takes seconds.
#
#   scripts/house-rules.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

# clang-format reads the .clang-format of the repository's root for every file below it.
if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
unformatted=$(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P"$(nproc)" -n40 clang-format --dry-run 2>&1 |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
    echo "Not as clang-format leaves them (run clang-format -i on each):"
    echo "$unformatted" | sed 's/^/  /'
    status=1
fi

if ! words=$(python3 scripts/glossary-words.py); then
    echo "Romanised words with no row in docs/GLOSSARY.md (word, times, first file):"
    echo "$words" | sed 's/^/  /'
    status=1
fi

# GCC 12's library takes the buffer of its stable sorts from the deprecated
# std::get_temporary_buffer, which clang reports inside the library's header at every call; the
# program sorts with tembra::StableSort instead, and every other deprecated call stays an error.
stable=$(grep -rnE 'std::(ranges::)?(stable_sort|stable_partition|inplace_merge) *\(' src tests bench \
    --include='*.cpp' --include='*.h' || true)
if [ -n "$stable" ]; then
    echo "A stable sort of the standard library (use StableSort of platform/StableSort.h):"
    echo "$stable" | sed 's/^/  /'
    status=1
fi

[ $status -eq 0 ] && echo "House rules kept: clang-format, the glossary and the stable sorts"
exit $status
