#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
    # A package whose triggers are still to run (another install is under way) is installed.
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
        grep -Eq '^install ok (installed|triggers-pending|triggers-awaited)$' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The locales the tests run the programs under: the Japanese desktop's decimal point and the
# German decimal comma (numbers in files must not change between them). Made from the data of
# the package "locales" when this machine lacks them.
make_locales() {
    local name
    for name in ja_JP de_DE; do
        if ! locale -a 2>/dev/null | grep -qix "$name.utf-\?8"; then
            echo "Making the locale $name.UTF-8"
            $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
        fi
    done
}

if [ ${#missing[@]} -eq 0 ]; then
    make_locales
    exit 0
fi
echo "Installing the missing Debian packages: ${missing[*]}"

# Another install (a first-boot upgrade, a second terminal) holds apt's locks for a while: wait
# for it, saying so, instead of failing at once.
lock_wait=1800
apt_locked() { grep -q 'Could not get lock\|Unable to lock' "$1"; }
run_apt() {
    local log waited=0
    log=$(mktemp)
    while true; do
        if DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=$lock_wait "$@" \
            2>"$log"; then
            cat "$log" >&2
            rm -f "$log"
            return 0
        fi
        cat "$log" >&2
        if ! apt_locked "$log" || [ $waited -ge $lock_wait ]; then
            rm -f "$log"
            return 1
        fi
        echo "Another program is installing packages; waiting for it to finish ($waited s) ..." >&2
        sleep 10
        waited=$((waited + 10))
    done
}
run_apt update -qq
run_apt install -y -qq --no-install-recommends "${missing[@]}"
make_locales
