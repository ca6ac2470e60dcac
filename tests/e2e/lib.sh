# Helpers for driving the built program as a user does: a virtual X display
# of its own with a real window manager, xdotool for the keyboard and mouse,
# xprop and xwininfo for the windows, screenshots for the pixels.
#
# A test script sources this file with the program's path in $1 and a folder
# for screenshots in $2, then calls start_desktop and start_program.
set -euo pipefail

program=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots/failure-$(basename "$0" .sh).png"
work=$(mktemp -d)
chmod 700 "$work"
pids=()

cleanup() {
    local pid
    if declare -F before_cleanup >/dev/null; then before_cleanup || true; fi
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$shots/failure-$(basename "$0" .sh).png" 2>/dev/null
    exit 1
}
pass() { echo "PASS: $*"; }

# wait_until SECONDS COMMAND...: polls for a state, up to a generous limit.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

start_desktop() {
    # Xvfb picks a free display number itself and reports it.
    # -noreset: the server must not restart when its last client leaves, as
    # xwininfo below does, or a client that connects then is turned away.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_until 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    wait_until 30 xwininfo -root || fail "the display $DISPLAY does not answer"
    export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_until 30 wm_running || fail "the window manager did not start: $(cat "$work/openbox.log")"
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# How the program is started, and the prefix of its screenshots' names.
program_command=("$program")
shot_prefix=

# Starts the program; its process id goes to $program_pid.
start_program() {
    "${program_command[@]}" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}

# Waits for the program's end and checks its exit status.
expect_exit() {
    local status=$1
    wait_until 15 sh -c "! kill -0 $program_pid" || fail "the program is still running"
    local got=0
    wait "$program_pid" || got=$?
    [ "$got" -eq "$status" ] || fail "exit status $got, not $status"
}

# The visible top-level windows with exactly this title, one id a line.
windows_titled() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}
count_windows() { windows_titled "$1" | grep -c . || true; }
has_windows() { [ "$(count_windows "$1")" -eq "$2" ]; }
# Waits until exactly N visible windows have the title; prints the last one.
wait_for_windows() {
    local title=$1 count=$2
    wait_until 20 has_windows "$title" "$count" ||
        fail "$count windows titled '$title' expected, $(count_windows "$title") seen"
    windows_titled "$title" | tail -n 1
}

# Client area of a window: x y width height, on the root window.
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^  Width/ {w=$2} /^  Height/ {h=$2} END {print x, y, w, h}'
}

# The frame the window manager put around it: left right top bottom.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

# Whether the window, frame included, is centred on the 1024 x 768 screen.
is_centred() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry "$1")
    read -r l r t b < <(frame_extents "$1")
    local cx=$(((x - l) * 2 + l + w + r)) cy=$(((y - t) * 2 + t + h + b))
    [ $((cx - 1024)) -ge -2 ] && [ $((cx - 1024)) -le 2 ] && [ $((cy - 768)) -ge -2 ] && [ $((cy - 768)) -le 2 ]
}

# Whether a tooltip window is on the screen.
tooltip_visible() {
    local window
    for window in $(xwininfo -root -tree | awk '$1 ~ /^0x/ {print $1}'); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP &&
            xwininfo -id "$window" | grep -q IsViewable && return 0
    done
    return 1
}

screenshot() { import -window root "$shots/$shot_prefix$1.png"; }

# count_colour SHOT X Y W H HEX: how many pixels of the region have the colour.
count_colour() {
    convert "$shots/$shot_prefix$1.png" -crop "$4x$5+$2+$3" +repage txt:- | grep -ci "#$6" || true
}

# The main window's six labels, 29 pixels square, in its client area.
boxes=("23 23" "100 23" "177 23" "23 93" "100 93" "177 93")

# all_boxes_teal SHOT X Y: a fresh screenshot in which every box of the main
# window whose client area is at X, Y shows teal digits.
all_boxes_teal() {
    local shot=$1 x=$2 y=$3 box bx by
    screenshot "$shot"
    for box in "${boxes[@]}"; do
        read -r bx by <<<"$box"
        [ "$(count_colour "$shot" $((x + bx)) $((y + by)) 29 29 008080)" -gt 10 ] || return 1
    done
}

# leave_running MAIN HOW DISMISS: leaves the running program whose main
# window is MAIN by HOW ("click" on Çıkış, or keys for the main window),
# checks that the farewell comes, dismisses it with the keys DISMISS, and
# checks the end: status 0, no window left.
leave_running() {
    local main=$1 how=$2 dismiss=$3 farewell x y
    if [ "$how" = click ]; then
        read -r x y _ _ < <(client_geometry "$main")
        xdotool mousemove $((x + 172)) $((y + 168)) click 1
    else
        xdotool windowactivate --sync "$main" key "$how"
    fi
    farewell=$(wait_for_windows Orsavel 2)
    [ "$farewell" != "$main" ] || fail "no farewell window"
    screenshot farewell
    xdotool windowactivate --sync "$farewell" key "$dismiss"
    expect_exit 0
    [ "$(count_windows Orsavel)" -eq 0 ] || fail "a window is left after the end"
}

# leave HOW DISMISS: the same from a fresh start of the program.
leave() {
    start_program
    leave_running "$(wait_for_windows Orsavel 1)" "$1" "$2"
}
