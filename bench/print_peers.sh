#!/usr/bin/env bash
# The print of a schedule from the command line, timed beside other programs that print the same
# schedule, in one run: `tembra /p chart.tbr` (the chart printed to the program's PDF printer,
# which writes chart.pdf beside it), GNOME Planner (the same processes as a project, opened and
# exported to a PDF file) and PlantUML (the same processes as a Gantt diagram, drawn to an SVG
# file: the Debian package has no PDF writer). Each program's wall time is the whole process's,
# from its start until the file is written whole, and its CPU time is the user and system time
# it took meanwhile; each is the median of RUNS runs (default 3); the schedules have 100, 1,000
# and 10,000 processes (SIZES). The ratios are the other program's times over Tembra's.
#
# Planner writes a PDF only through its print dialog (its command line opens a project and
# nothing more; its export plugins write HTML, Planner XML and MS Project files): its PDF export
# is the print to file, which the script drives on a virtual screen. Its time is the open (start
# until its project window shows) and the export (from the key press that started the print
# until the PDF is whole), without the time the dialog stood waiting for the script's keys;
# likewise its CPU time, read from the process at those moments.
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
# Runs the command and writes "wall_seconds cpu_seconds" (its user and system time) into the
# file named first; the command's own status is the answer.
timed() {
    local out=$1
    shift
    /usr/bin/time -f '%e %U %S' -o "$out.raw" "$@" || { rm -f "$out.raw"; return 1; }
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$out.raw" >"$out"
}
# The user and system time a running process has taken so far, in seconds.
cpu_of() { awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); print ($12 + $13) / tick }' "/proc/$1/stat"; }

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
# The wall and CPU times of a whole process come from the time program.
install_packages time || { say "the time program (Debian package time) is needed"; exit 1; }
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
    timed "$work/tembra.times" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
        -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
        XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home/run" \
        "$tembra" /p "$dir/chart.tbr" >"$work/tembra.log" 2>&1 ||
        { say "tembra failed on $(basename "$dir"): $(tail -3 "$work/tembra.log")" >&2; return 1; }
    [ -s "$dir/chart.pdf" ] || { say "tembra wrote no PDF for $dir" >&2; return 1; }
    cat "$work/tembra.times"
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
    local t_open c_open t_press c_press c1
    t_open=$(now)
    c_open=$(cpu_of "$pid")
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
        t_press=$(now)
        c_press=$(cpu_of "$pid")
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
    c1=$(cpu_of "$pid")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    cp "$out" "$dir/planner.pdf"
    printf '%.3f %.3f\n' "$(calc "$t_open - $t0 + $t1 - $t_press")" \
        "$(calc "$c_open + $c1 - $c_press")"
}

# ---- PlantUML ---------------------------------------------------------------------------------
plantuml_once() {
    local dir=$1
    rm -f "$dir/chart.svg"
    timed "$work/plantuml.times" env HOME="$work/home" plantuml -tsvg "$dir/chart.puml" \
        >/dev/null 2>&1 || true
    [ -s "$dir/chart.svg" ] || { say "PlantUML wrote no SVG for $dir" >&2; return 1; }
    cat "$work/plantuml.times"
}

# "wall cpu": the medians of the runs' wall and CPU times, each taken apart.
times_of() {
    local what=$1 dir=$2 all
    all=$(for _ in $(seq "$runs"); do
        "$what" "$dir" || exit 1
    done) || return 1
    printf '%s %s\n' "$(cut -d' ' -f1 <<<"$all" | median)" "$(cut -d' ' -f2 <<<"$all" | median)"
}
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }

mkdir -p "$work/home/config" "$work/home/data" "$work/home/run"
chmod 700 "$work/home/run"
if [ "$have_planner" = 1 ] && ! start_screen; then
    say "Planner: no virtual screen could be started: skipped"
    have_planner=0
fi

say "median of $runs runs, whole processes, wall and CPU seconds; ratio = the other program's time / Tembra's"
printf '%8s  %8s %8s %10s  %8s %8s %10s %7s %7s  %8s %8s %10s %7s %7s\n' processes tembra_s \
    cpu_s pdf_bytes planner_s cpu_s pdf_bytes ratio cpu plantuml_s cpu_s svg_bytes ratio cpu
# A peer's columns: its medians, its file's size and the ratios; "skipped" where it is not
# installed, "failed" where a run of it failed (the reason is said above the row).
peer_columns() {
    local have=$1 what=$2 file=$3 p pw pc
    if [ "$have" != 1 ]; then
        printf '  %8s %8s %10s %7s %7s' skipped - - - -
    elif p=$(times_of "$what" "$dir"); then
        read -r pw pc <<<"$p"
        printf '  %8.3f %8.3f %10s' "$pw" "$pc" "$(size_of "$dir/$file")"
        if [ -n "$tw" ]; then
            printf ' %6.1fx %6.1fx' "$(calc "($tw > 0 ? $pw / $tw : 0)")" \
                "$(calc "($tc > 0 ? $pc / $tc : 0)")"
        else
            printf ' %7s %7s' - -
        fi
    else
        printf '  %8s %8s %10s %7s %7s' failed - - - -
    fi
}
for n in $sizes; do
    dir=$work/s$n
    "$writer" "$n" "$dir"
    tw=""
    tc=""
    if t=$(times_of tembra_once "$dir"); then
        read -r tw tc <<<"$t"
        line=$(printf '%8s  %8.3f %8.3f %10s' "$n" "$tw" "$tc" "$(size_of "$dir/chart.pdf")")
    else
        line=$(printf '%8s  %8s %8s %10s' "$n" failed - -)
    fi
    line+=$(peer_columns "$have_planner" planner_once planner.pdf)
    line+=$(peer_columns "$have_plantuml" plantuml_once chart.svg)
    say "$line"
done
