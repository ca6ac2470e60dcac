#!/usr/bin/env bash
# The About box on a desktop: Alt+H opens it, centred and off the taskbar;
# Escape, Return and its close box each close it and the program goes on.
. "$(dirname "$0")/lib.sh"
start_desktop
start_program
main=$(wait_for_windows Orsavel 1)

open_about() {
    xdotool windowactivate --sync "$main" key alt+h
    wait_for_windows Hakkında 1
}
closed() { has_windows Hakkında 0 && kill -0 "$program_pid"; }

about=$(open_about)
read -r x y w h < <(client_geometry "$about")
[ "$w" -eq 388 ] && [ "$h" -eq 185 ] || fail "client area ${w}x$h, not 388x185"
wait_until 10 is_centred "$about" || fail "not centred: $(client_geometry "$about") frame $(frame_extents "$about")"
xprop -id "$about" WM_TRANSIENT_FOR | grep -q "window id" || fail "not owned by the main window"
xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "not a dialog"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "not modal"
screenshot about-box
[ "$(count_colour about-box $((x + 28)) $((y + 56)) 259 22 00FFFF)" -gt 20 ] || fail "no cyan version line"
[ "$(count_colour about-box $((x + 7)) $((y + 132)) 371 2 FFFFFF)" -eq 742 ] || fail "no white rule"
pass "Alt+H opens a 388x185 dialog titled Hakkında, centred, owned by the main window, modal"

xdotool key Escape
wait_until 10 closed || fail "Escape did not close it, or the program ended"
pass "Escape closes it; the program goes on"

about=$(open_about)
xdotool windowactivate --sync "$about" key Return
wait_until 10 closed || fail "Return did not close it, or the program ended"
pass "it opens again; Return closes it"

about=$(open_about)
xdotool windowactivate --sync "$about" key alt+F4
wait_until 10 closed || fail "the close box did not close it, or the program ended"
pass "its close box closes it"

# The main window takes input again.
xdotool windowactivate --sync "$main" key alt+e
read -r x0 y0 _ _ < <(client_geometry "$main")
wait_until 10 all_boxes_teal after-about "$x0" "$y0" || fail "the main window does not take input after the About box"
pass "the main window draws again"
