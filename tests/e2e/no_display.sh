#!/usr/bin/env bash
# Without a display the program says so in one line and exits non-zero:
# no hang, no crash, no toolkit backtrace.
set -uo pipefail
program=$1
check() {
    local what=$1
    shift
    local err status
    err=$(timeout 20 env "$@" "$program" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL: $what: exit status $status"; exit 1; }
    [ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] || { echo "FAIL: $what: said '$err'"; exit 1; }
    printf '%s\n' "$err" | grep -q "no graphical display" || { echo "FAIL: $what: said '$err'"; exit 1; }
    echo "PASS: $what: $err"
}
check "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "a display that does not answer" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711
