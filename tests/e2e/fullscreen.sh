#!/usr/bin/env bash
# End-to-end: F11 in a resized window, on an X server of its own.
#   tests/e2e/fullscreen.sh BUILD_DIR [--wm]
# The game's window is resized to 1000 x 900, F11 takes it full screen and F11 brings it
# back; each time the menu must be drawn whole, scaled to fit the window and centred.
# With --wm a small window manager (evilwm) runs in the server and takes the window full
# screen; without one (a kiosk session, a bare server) the game must do it by itself.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
with_wm=0
[ "${2:-}" = --wm ] && with_wm=1
. "$here/lib.sh"

pack="$build/assets/small"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-e2e-f11.XXXXXX)
data="$E2E_SHOTS/data"
trap 'kill "${wm_pid:-}" 2>/dev/null || true; e2e_stop' EXIT
# Never the shared server: a window manager there would take the other tests' windows.
unset QUORVEL_E2E_DISPLAY
screen_w=1280 screen_h=1024
E2E_SCREEN=${screen_w}x${screen_h}x24 e2e_start_x

if [ $with_wm -eq 1 ]; then
    # evilwm needs a core font named; the server's own "fixed" is always there.
    evilwm -fn fixed >"$E2E_SHOTS/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm_pid" 2>/dev/null || e2e_fail "the window manager did not start: $(cat "$E2E_SHOTS/wm.log")"
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || e2e_fail "no window manager"
    e2e_log "window manager: evilwm"
else
    e2e_log "no window manager"
fi

e2e_launch "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute
e2e_to_menu "$pack"

# window_size: "W H" of the game's window as the X server has it.
window_size() {
    xwininfo -id "$E2E_WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}

# await_size W H WHAT: the window takes that size within 10 s.
await_size() {
    local i
    for i in $(seq 100); do
        [ "$(window_size)" = "$1 $2" ] && return 0
        sleep 0.1
    done
    e2e_fail "$3: the window is $(window_size), expected $1 $2"
}

# sees_scaled NAME W H X Y PICTURE FX FY...: in a window of W x H the menu, built for
# 800 x 480, is scaled to fit and centred; the screenshot NAME shows PICTURE centred at
# the design point (X, Y) at the points given as fractions of its size.
sees_scaled() {
    local name=$1 w=$2 h=$3 x=$4 y=$5 picture=$6 size fx fy px py got want
    shift 6
    size=$(e2e_picture_size "$picture")
    while [ $# -ge 2 ]; do
        fx=$1 fy=$2
        shift 2
        read -r px py < <(awk -v w="$w" -v h="$h" -v x="$x" -v y="$y" -v fx="$fx" -v fy="$fy" \
            -v pw="${size% *}" -v ph="${size#* }" 'BEGIN {
                s = w / 800; if (h / 480 < s) s = h / 480
                ox = (w - 800 * s) / 2; oy = (h - 480 * s) / 2
                dx = x + (fx - 0.5) * pw; dy = y + (0.5 - fy) * ph
                printf "%d %d\n", ox + dx * s, oy + (480 - dy) * s }')
        got=$(convert "$E2E_SHOTS/$name.png" -format \
            "%[fx:int(255*p{$px,$py}.r)] %[fx:int(255*p{$px,$py}.g)] %[fx:int(255*p{$px,$py}.b)]" info:)
        want=$(e2e_picture_pixel "$picture" "$fx" "$fy")
        e2e_close "$got" "$want" 40 || {
            E2E_GOT="$got at ($px, $py)" E2E_WANT=$want
            return 1
        }
    done
}

# expect_menu NAME W H: the menu's play button in the middle and its turn-back button in
# the top left corner stand where a whole, fitted, centred menu puts them.
expect_menu() {
    local name=$1 w=$2 h=$3 deadline tb
    tb=$(e2e_picture_size "$pack/buttons/turnback-button.png")
    deadline=$(($(date +%s) + 10))
    while :; do
        import -silent -window "$E2E_WIN" "$E2E_SHOTS/$name.png" 2>/dev/null || e2e_fail "screenshot $name"
        sees_scaled "$name" "$w" "$h" 400 213 "$pack/mainscene/button-play.png" \
            0.15 0.5 0.85 0.5 0.5 0.3 &&
            sees_scaled "$name" "$w" "$h" "$((${tb% *} / 2))" "$((480 - ${tb#* } / 2))" \
                "$pack/buttons/turnback-button.png" 0.2 0.5 0.25 0.75 &&
            return 0
        [ "$(date +%s)" -ge "$deadline" ] &&
            e2e_fail "$name: in a $w x $h window the menu shows $E2E_GOT, expected $E2E_WANT"
        sleep 0.25
    done
}

xdotool windowsize "$E2E_WIN" 1000 900
await_size 1000 900 resized
expect_menu resized 1000 900

e2e_key F11 0.5
await_size "$screen_w" "$screen_h" "full screen"
expect_menu fullscreen "$screen_w" "$screen_h"

e2e_key F11 0.5
await_size 1000 900 "back from full screen"
expect_menu windowed-again 1000 900

"$build/quorvel-e2e-close" "$E2E_WIN" || e2e_fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.1; done
wait "$E2E_PID" && rc=0 || rc=$?
E2E_PID=
[ "$rc" -eq 0 ] || e2e_fail "the game exited with status $rc"
e2e_log "passed; screenshots in $E2E_SHOTS"
