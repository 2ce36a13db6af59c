#!/bin/bash
# Ends the real program as a user does: a click on File, a click on Exit, under a
# virtual X display of its own, once without a chart and once with one (its save
# prompt answered No). Each run must end with status 0 and leave WindowPos behind.
# The script picks its platform itself (X, whatever QT_QPA_PLATFORM says) and ends
# every program it started, the display included, on every path.
#   tests/app/exit_by_mouse.sh PROGRAM SAMPLE.CSV
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -u
prog=$1
sample=$2
for tool in Xvfb xdotool dbus-run-session setsid; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

work=$(mktemp -d)
xvfb_pid=
program_pid=  # the program's own session (its bus and the program), while it runs
# Ends the program's whole session: asked first, then forced.
stop_program() {
    [ -n "$program_pid" ] || return 0
    kill -TERM -- "-$program_pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 -- "-$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=
}
cleanup() {
    stop_program
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
# System libraries keep a few allocations to the end; the program's own must not leak.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"

# Waits up to $2 tenths of a second for a visible window of the program other than $1.
other_window() {
    for _ in $(seq "$2"); do
        for w in $(xdotool search --onlyvisible --class vexlar 2>/dev/null); do
            [ "$w" != "$1" ] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

run_and_exit() {
    local name=$1; shift
    local home="$work/$name"
    mkdir -p "$home"
    # A session of its own, so that its bus and the program end with it.
    VEXLAR_HOME="$home" setsid dbus-run-session -- "$prog" --no-splash "$@" >"$home/out.log" 2>&1 &
    program_pid=$!
    local pid=$program_pid frame=
    for _ in $(seq 300); do
        frame=$(xdotool search --onlyvisible --name '^Vexlar Charts' 2>/dev/null | head -1)
        [ -n "$frame" ] && break
        sleep 0.1
    done
    [ -n "$frame" ] || { echo "$name: no frame window"; cat "$home/out.log"; stop_program; return 1; }
    sleep 1  # the chart loads and paints
    # "File" on the menu bar; a click that comes before the frame takes input (a loaded
    # machine) is given again.
    local popup= attempt
    for attempt in 1 2 3; do
        eval "$(xdotool getwindowgeometry --shell "$frame")"
        xdotool mousemove $((X + 15)) $((Y + 10)) click 1
        popup=$(other_window "$frame" 30) && break
        xdotool key Escape
    done
    [ -n "$popup" ] || { echo "$name: File did not open"; stop_program; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$popup")"
    xdotool mousemove $((X + 30)) $((Y + HEIGHT - 10)) click 1  # "Exit", the last item
    # The program ends, or first asks whether to save the group: answered No.
    local rc= answered=
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; rc=$?; program_pid=; break; }
        # The message box carries the bare caption; the frame's title names the group.
        prompt=$(xdotool search --onlyvisible --name '^Vexlar Charts$' 2>/dev/null | head -1)
        if [ -z "$answered" ] && [ -n "$prompt" ]; then
            echo "$name: answering the save prompt No"
            xdotool key --window "$prompt" n                  # "Do you want to save ...?" No
            answered=1
        fi
        sleep 0.1
    done
    if [ -z "$rc" ]; then
        echo "$name: still running after Exit"
        stop_program
        return 1
    fi
    if [ "$rc" -ne 0 ]; then
        echo "$name: exit status $rc"
        cat "$home/out.log"
        return 1
    fi
    grep -q '^WindowPos=' "$home/VEXLAR.INI" || { echo "$name: WindowPos not written"; return 1; }
    echo "$name: exit status 0"
}

status=0
run_and_exit empty || status=1
run_and_exit chart "$sample" || status=1
exit $status
