#!/usr/bin/env bash
# orsavel.exe under Wine on a desktop, checked as the Linux build is: the
# main window, a draw, the About box, the farewell and a clean end.
. "$(dirname "$0")/lib.sh"
start_desktop

# A Wine prefix of the test's own, gone with the test's folder.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
before_cleanup() { wineserver -k 2>/dev/null; }
wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"
wineserver -w

program_command=(wine "$program")
shot_prefix=wine-
start_program
main=$(wait_for_windows Orsavel 1)
read -r x y w h < <(client_geometry "$main")
[ "$w" -eq 234 ] && [ "$h" -eq 250 ] || fail "client area ${w}x$h, not 234x250"
icons=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) " ] || fail "window icons: $icons"
pass "one window titled Orsavel with a 234x250 client area and the program icon"

xdotool windowactivate --sync "$main" key alt+e
wait_until 20 all_boxes_teal main-window "$x" "$y" || fail "Alt+E did not fill every box with teal digits"
pass "Alt+E fills the six boxes with teal digits"

xdotool windowactivate --sync "$main" key alt+h
about=$(wait_for_windows Hakkında 1)
read -r _ _ w h < <(client_geometry "$about")
[ "$w" -eq 388 ] && [ "$h" -eq 185 ] || fail "About box client area ${w}x$h, not 388x185"
xprop -id "$about" WM_TRANSIENT_FOR | grep -q "window id" || fail "the About box has no owner"
screenshot about-box
xdotool key Escape
wait_until 20 has_windows Hakkında 0 || fail "Escape did not close the About box"
kill -0 "$program_pid" || fail "closing the About box ended the program"
pass "Alt+H opens the 388x185 About box; Escape closes it"

leave_running "$main" alt+F4 Return
pass "closing the main window shows the farewell; Return ends the program with status 0"

start_program
main=$(wait_for_windows Orsavel 1)
xdotool windowactivate --sync "$main" key alt+h
about=$(wait_for_windows Hakkında 1)
xdotool windowactivate --sync "$about" key alt+F4
wait_until 20 has_windows Hakkında 0 || fail "the close box did not close the About box"
kill -0 "$program_pid" || fail "closing the About box ended the program"
pass "the About box's close box closes it"
leave_running "$main" alt+i Escape
pass "Alt+I leaves through the farewell; Escape ends with status 0"
