#!/usr/bin/env bash
# The main window on a desktop: one window, its size, place, icon and
# borders, six empty boxes, and Alt+E filling them with teal numbers.
. "$(dirname "$0")/lib.sh"
start_desktop
start_program

main=$(wait_for_windows Orsavel 1)
wait_until 10 is_centred "$main" || fail "the window is not centred: $(client_geometry "$main") frame $(frame_extents "$main")"
read -r x y w h < <(client_geometry "$main")
[ "$w" -eq 234 ] && [ "$h" -eq 250 ] || fail "client area ${w}x$h, not 234x250"
pass "one window titled Orsavel, client area 234x250, centred"

icons=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) " ] || fail "window icons: $icons"
pass "icon in 16 and 32 pixels"

actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
echo "$actions" | grep -q MINIMIZE || fail "no minimize: $actions"
echo "$actions" | grep -q _NET_WM_ACTION_CLOSE || fail "no close: $actions"
if echo "$actions" | grep -qE 'MAXIMIZE|RESIZE'; then fail "maximize or resize offered: $actions"; fi
xprop -id "$main" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "kept off the taskbar"
pass "the window manager offers minimize and close, no maximize or resize"

screenshot main-window-empty
for box in "${boxes[@]}"; do
    read -r bx by <<<"$box"
    [ "$(count_colour main-window-empty $((x + bx)) $((y + by)) 29 29 008080)" -eq 0 ] ||
        fail "box at $box is not empty"
    [ "$(count_colour main-window-empty $((x + bx + 14)) $((y + by + 14)) 1 1 FFFFFF)" -eq 1 ] ||
        fail "box at $box is not white"
done
pass "six empty boxes at start"

# Resting the mouse on "Çevir" brings its tooltip.
xdotool windowactivate --sync "$main" mousemove $((x + 60)) $((y + 168))
wait_until 15 tooltip_visible || fail "no tooltip on Çevir"
screenshot main-window-tooltip
xdotool mousemove 5 5
pass "resting the mouse on Çevir shows its tooltip"

xdotool key alt+e
wait_until 10 all_boxes_teal main-window-drawn "$x" "$y" || fail "Alt+E did not fill every box with teal digits"
pass "Alt+E fills all six boxes with teal digits"
