#!/usr/bin/env bash
# The print of a schedule from the command line, timed beside other programs that print the same
# schedule, in one run: `tembra /p chart.tbr` (the chart printed to the program's PDF printer,
# which writes chart.pdf beside it), GNOME Planner (the same processes as a project, opened and
# printed to a PDF file through its print dialog, driven on a virtual screen) and PlantUML (the
# same processes as a Gantt diagram, drawn to an SVG file: the Debian package has no PDF
# writer). Each program's time is the whole process's, from its start until the file is written
# whole, the median of RUNS runs (default 3); the schedules have 100, 1,000 and 10,000 processes
# (SIZES). The ratio is the other program's time over Tembra's.
#
# Usage: bench/print_peers.sh [BUILD_FOLDER]   (default build/rel, built here when needed)
#
# The peers are installed from the Debian package lists (with sudo when not root) where the
# lists hold them; a peer that is not there, or cannot be installed, is skipped with a message.
# Tembra prints with no screen (as a print from a script does) and with folders of its own, so
# that no running Tembra takes the command over.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/rel}
runs=${RUNS:-3}
sizes=${SIZES:-"100 1000 10000"}

say() { printf '%s\n' "$*"; }
now() { date +%s.%N; }
calc() { awk "BEGIN { print $* }"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# ---- The programs --------------------------------------------------------------------------------
if [ ! -x "$build/bin/tembra" ] || [ ! -x "$build/bench/bench_peer_schedules" ]; then
    say "Building tembra and the schedule writer (release) in $build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBRA_TESTS=OFF \
        -DTEMBRA_BENCH=ON >/dev/null
    cmake --build "$build" --target tembra bench_peer_schedules >/dev/null
fi
tembra=$build/bin/tembra
writer=$build/bench/bench_peer_schedules

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
fi
# The pipes into grep below let grep read everything: with pipefail, `grep -q` stops at the
# first match, the program writing into the pipe then dies of SIGPIPE, and the match counts as
# a failure.
# Installs the Debian packages named, when the package lists hold them all.
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    for p in "${missing[@]}"; do
        if ! apt-cache policy "$p" 2>/dev/null | grep 'Candidate: [0-9]' >/dev/null; then
            say "$p is not in the package lists"
            return 1
        fi
    done
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1
}
have_planner=1
install_packages planner xvfb xdotool || { have_planner=0; say "Planner: skipped"; }
have_plantuml=1
install_packages plantuml || { have_plantuml=0; say "PlantUML: skipped"; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# ---- Tembra -----------------------------------------------------------------------------------
tembra_once() {
    local dir=$1
    rm -f "$dir/chart.pdf"
    local t0 t1
    t0=$(now)
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM \
        HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
        XDG_RUNTIME_DIR="$work/home/run" "$tembra" /p "$dir/chart.tbr" >"$work/tembra.log" 2>&1 ||
        { say "tembra failed on $(basename "$dir"): $(tail -3 "$work/tembra.log")" >&2; return 1; }
    t1=$(now)
    [ -s "$dir/chart.pdf" ] || { say "tembra wrote no PDF for $dir" >&2; return 1; }
    calc "$t1 - $t0"
}

# ---- Planner ----------------------------------------------------------------------------------
# Its own virtual screen; the print dialog is opened with Ctrl+P, its first printer (Print to
# File) chosen and printed; the file is whole when PDF's end mark is written. No step waits a
# fixed time: each waits for what the next one needs (the window mapped and focused, the dialog
# shown and focused, the dialog gone once its printer list was filled and Print pressed), with a
# ceiling of its own, and checks that Planner still runs. Under load the dialog fills its printer
# list late: a key pressed before that is lost, so Down and Return are pressed again until the
# dialog goes (Print is greyed until a printer is chosen, so an early Return does nothing).
display=""
start_screen() {
    for d in $(seq 90 120); do
        if [ ! -e "/tmp/.X$d-lock" ]; then
            Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
            xvfb_pid=$!
            display=":$d"
            for _ in $(seq 600); do
                DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && return 0
                kill -0 "$xvfb_pid" 2>/dev/null || return 1
                sleep 0.05
            done
            return 1
        fi
    done
    return 1
}
ceiling=${PEER_CEILING:-300}
# xdotool's --sync waits without end for a window that never takes the focus.
xdo() { DISPLAY=$display timeout 30 xdotool "$@" 2>/dev/null; }
# Says why a Planner run was given up (on standard error, before the table's row), and ends it.
planner_fail() {
    local pid=$1 planner_failure="Planner failed on $(basename "$dir"): $2"
    if kill -0 "$pid" 2>/dev/null; then
        local names
        names=$(xdo search --all --pid "$pid" --onlyvisible --name '.' | while read -r w; do
            printf '"%s" ' "$(xdo getwindowname "$w")"
        done)
        planner_failure+=" (its windows: ${names:-none})"
        kill "$pid" 2>/dev/null
    else
        planner_failure+=" (Planner had exited)"
    fi
    wait "$pid" 2>/dev/null || true
    say "$planner_failure" >&2
    return 1
}
# The first window of the process whose name matches, once it is shown.
planner_window() {
    local pid=$1 name=$2 w t_end
    t_end=$(($(date +%s) + ceiling))
    while kill -0 "$pid" 2>/dev/null; do
        w=$(xdo search --all --pid "$pid" --onlyvisible --name "$name" | head -1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        [ "$(date +%s)" -gt "$t_end" ] && return 1
        sleep 0.02
    done
    return 1
}
planner_shown() { xdo search --all --pid "$1" --onlyvisible --name "$2" | grep -x "$3" >/dev/null; }
planner_once() {
    local dir=$1 pid w d t0 t1 t_end
    local out="$dir/output.pdf"
    # A home of its own each time: the print dialog would offer the file of the last run.
    local home
    home=$(mktemp -d -p "$work")
    rm -f "$out"
    t0=$(now)
    (cd "$dir" && exec env DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" planner chart.planner >/dev/null 2>&1) &
    pid=$!
    w=$(planner_window "$pid" "Bench - Planner") ||
        { planner_fail "$pid" "its chart window did not show"; return 1; }
    # Ctrl+P again while no dialog shows: a window that has just mapped may drop the first.
    t_end=$(($(date +%s) + ceiling))
    d=""
    while [ -z "$d" ]; do
        kill -0 "$pid" 2>/dev/null || { planner_fail "$pid" "it ended before printing"; return 1; }
        [ "$(date +%s)" -gt "$t_end" ] &&
            { planner_fail "$pid" "Ctrl+P opened no print dialog"; return 1; }
        xdo windowfocus --sync "$w" key ctrl+p
        for _ in $(seq 50); do
            d=$(xdo search --all --pid "$pid" --onlyvisible --name "^Print$" | head -1 || true)
            [ -n "$d" ] && break
            sleep 0.02
        done
    done
    t_end=$(($(date +%s) + ceiling))
    while planner_shown "$pid" "^Print$" "$d"; do
        [ "$(date +%s)" -gt "$t_end" ] &&
            { planner_fail "$pid" "its print dialog printed nothing"; return 1; }
        xdo windowfocus --sync "$d" key Down Return
        for _ in $(seq 10); do
            planner_shown "$pid" "^Print$" "$d" || break
            sleep 0.02
        done
    done
    t_end=$(($(date +%s) + ceiling))
    while :; do
        [ -s "$home/output.pdf" ] && out="$home/output.pdf"
        if [ -s "$out" ] && tail -c 16 "$out" | grep '%%EOF' >/dev/null; then
            break
        fi
        kill -0 "$pid" 2>/dev/null ||
            { planner_fail "$pid" "it ended before its PDF was whole"; return 1; }
        [ "$(date +%s)" -gt "$t_end" ] &&
            { planner_fail "$pid" "its PDF was not whole after ${ceiling} s"; return 1; }
        sleep 0.02
    done
    t1=$(now)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    cp "$out" "$dir/planner.pdf"
    calc "$t1 - $t0"
}

# ---- PlantUML ---------------------------------------------------------------------------------
plantuml_once() {
    local dir=$1 t0 t1
    rm -f "$dir/chart.svg"
    t0=$(now)
    env HOME="$work/home" plantuml -tsvg "$dir/chart.puml" >/dev/null 2>&1
    t1=$(now)
    [ -s "$dir/chart.svg" ] || { say "PlantUML wrote no SVG for $dir" >&2; return 1; }
    calc "$t1 - $t0"
}

times_of() {
    local what=$1 dir=$2
    for _ in $(seq "$runs"); do
        "$what" "$dir" || return 1
    done | median
}
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }

mkdir -p "$work/home/config" "$work/home/data" "$work/home/run"
chmod 700 "$work/home/run"
if [ "$have_planner" = 1 ] && ! start_screen; then
    say "Planner: no virtual screen could be started: skipped"
    have_planner=0
fi

say "median of $runs runs, whole processes; ratio = the other program's time / Tembra's"
printf '%8s  %10s %10s  %10s %10s %8s  %10s %10s %8s\n' processes tembra_s pdf_bytes \
    planner_s pdf_bytes ratio plantuml_s svg_bytes ratio
# A peer's column: its median, its file's size and the ratio; "skipped" where it is not
# installed, "failed" where a run of it failed (the reason is said above the row).
peer_columns() {
    local have=$1 what=$2 file=$3 p
    if [ "$have" != 1 ]; then
        printf '  %10s %10s %8s' skipped - -
    elif p=$(times_of "$what" "$dir"); then
        if [ -n "$t" ]; then
            printf '  %10.3f %10s %7.1fx' "$p" "$(size_of "$dir/$file")" "$(calc "$p / $t")"
        else
            printf '  %10.3f %10s %8s' "$p" "$(size_of "$dir/$file")" -
        fi
    else
        printf '  %10s %10s %8s' failed - -
    fi
}
for n in $sizes; do
    dir=$work/s$n
    "$writer" "$n" "$dir"
    if t=$(times_of tembra_once "$dir"); then
        line=$(printf '%8s  %10.3f %10s' "$n" "$t" "$(size_of "$dir/chart.pdf")")
    else
        t=""
        line=$(printf '%8s  %10s %10s' "$n" failed -)
    fi
    line+=$(peer_columns "$have_planner" planner_once planner.pdf)
    line+=$(peer_columns "$have_plantuml" plantuml_once chart.svg)
    say "$line"
done
