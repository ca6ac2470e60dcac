#!/usr/bin/env bash
# Every way out shows the farewell once and ends the program with status 0.
. "$(dirname "$0")/lib.sh"
start_desktop

# "Çıkış" clicked with the mouse, the farewell dismissed with Return.
start_program
main=$(wait_for_windows Orsavel 1)
read -r x y w h < <(client_geometry "$main")
xdotool mousemove $((x + 172)) $((y + 168)) click 1
farewell=$(wait_for_windows Orsavel 2)
[ "$farewell" != "$main" ] || fail "no farewell window"
screenshot farewell
xdotool windowactivate --sync "$farewell" key Return
expect_exit 0
[ "$(count_windows Orsavel)" -eq 0 ] || fail "a window is left after the end"
pass "Çıkış shows the farewell; Return ends the program with status 0"

# The main window closed through the window manager, the farewell with Escape.
start_program
main=$(wait_for_windows Orsavel 1)
xdotool windowactivate --sync "$main" key alt+F4
farewell=$(wait_for_windows Orsavel 2)
xdotool windowactivate --sync "$farewell" key Escape
expect_exit 0
pass "closing the main window shows the farewell; Escape ends the program with status 0"

# Both closed through the window manager.
start_program
main=$(wait_for_windows Orsavel 1)
xdotool windowactivate --sync "$main" key alt+F4
farewell=$(wait_for_windows Orsavel 2)
xdotool windowactivate --sync "$farewell" key alt+F4
expect_exit 0
pass "the farewell's close box ends the program with status 0"

# "Çıkış" by its access key: Alt+I on this keyboard.
start_program
main=$(wait_for_windows Orsavel 1)
xdotool windowactivate --sync "$main" key alt+i
farewell=$(wait_for_windows Orsavel 2)
xdotool windowactivate --sync "$farewell" key Return
expect_exit 0
pass "Alt+I leaves through the farewell"
