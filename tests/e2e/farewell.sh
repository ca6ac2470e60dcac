#!/usr/bin/env bash
# Every way out shows the farewell once and ends the program with status 0.
. "$(dirname "$0")/lib.sh"
start_desktop

leave click Return
pass "Çıkış clicked shows the farewell; Return ends the program with status 0"
leave alt+F4 Escape
pass "closing the main window through the window manager shows the farewell; Escape ends the program"
leave alt+F4 alt+F4
pass "the farewell's close box ends the program too"
leave alt+i Return
pass "Alt+I leaves through the farewell"
