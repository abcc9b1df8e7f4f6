# Shared helpers of the end-to-end scripts: an X server, the game's window, real
# mouse and key input through xdotool, screenshots and pixel checks.
# Coordinates given to these helpers are design points of the 800 x 480 small tier
# with the origin at the bottom left, as the screens lay themselves out.

e2e_fail() {
    echo "e2e: FAIL: $*" >&2
    [ -n "${E2E_SHOTS:-}" ] && echo "e2e: screenshots in $E2E_SHOTS" >&2
    exit 1
}

e2e_log() { echo "e2e: $*"; }

# Uses the X server in $DISPLAY when there is one, else starts Xvfb on a free number.
e2e_start_x() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        return 0
    fi
    local n
    for n in $(seq 90 120); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        E2E_XVFB=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
        kill "$E2E_XVFB" 2>/dev/null || true
    done
    e2e_fail "could not start Xvfb"
}

e2e_stop() {
    [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null || true
    [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null || true
    return 0
}

# Starts the game and waits for its window: e2e_launch BINARY ARGS...
e2e_launch() {
    "$@" >"$E2E_SHOTS/game.log" 2>&1 &
    E2E_PID=$!
    local i
    for i in $(seq 200); do
        E2E_WIN=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n 1 || true)
        [ -n "$E2E_WIN" ] && break
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game exited before showing a window"
        sleep 0.05
    done
    [ -n "$E2E_WIN" ] || e2e_fail "no window within 10 s"
    xdotool windowmove "$E2E_WIN" 0 0 >/dev/null 2>&1 || true
    sleep 0.3
}

# Window pixel of a design point.
e2e_px() { awk -v v="$1" 'BEGIN { printf "%d", v + 0.5 }'; }
e2e_py() { awk -v v="$1" 'BEGIN { printf "%d", 480 - v + 0.5 }'; }

e2e_click() {
    xdotool mousemove --window "$E2E_WIN" "$(e2e_px "$1")" "$(e2e_py "$2")" \
        mousedown 1 sleep 0.05 mouseup 1
    sleep "${3:-0.1}"
}

e2e_key() { xdotool key --window "$E2E_WIN" "$1"; sleep "${2:-0.1}"; }

# e2e_shot NAME: the window as the X server shows it, into $E2E_SHOTS/NAME.png.
e2e_shot() {
    E2E_LAST="$E2E_SHOTS/$1.png"
    import -silent -window "$E2E_WIN" "$E2E_LAST" 2>/dev/null || e2e_fail "screenshot $1"
}

# Colour "r g b" of a design point of the last screenshot.
e2e_pixel() {
    convert "$E2E_LAST" -format "%[fx:int(255*p{$(e2e_px "$1"),$(e2e_py "$2")}.r)] \
%[fx:int(255*p{$(e2e_px "$1"),$(e2e_py "$2")}.g)] \
%[fx:int(255*p{$(e2e_px "$1"),$(e2e_py "$2")}.b)]" info:
}

# Colour "r g b" of a pixel of a picture file, as fractions of its size.
e2e_picture_pixel() {
    convert "$1" -background black -alpha remove -format \
        "%[fx:int(255*p{int($2*w),int($3*h)}.r)] %[fx:int(255*p{int($2*w),int($3*h)}.g)] \
%[fx:int(255*p{int($2*w),int($3*h)}.b)]" info:
}

# Size "w h" of a picture file in pixels.
e2e_picture_size() { identify -format '%w %h' "$1"; }

# True when two colours differ by at most the tolerance in every channel.
e2e_close() {
    awk -v a="$1" -v b="$2" -v t="${3:-24}" 'BEGIN {
        split(a, x, " "); split(b, y, " ");
        for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > t) exit 1 }
        exit 0 }'
}

# e2e_expect NAME X Y PICTURE [FX FY]: after a fresh screenshot NAME, the design
# point (X, Y) shows the colour that PICTURE has at (FX, FY) of its size (default
# its centre). Retries for up to E2E_WAIT seconds while the screen animates.
e2e_expect() {
    local name=$1 x=$2 y=$3 picture=$4 fx=${5:-0.5} fy=${6:-0.5}
    local want got deadline
    want=$(e2e_picture_pixel "$picture" "$fx" "$fy")
    deadline=$(( $(date +%s) + ${E2E_WAIT:-8} ))
    while :; do
        e2e_shot "$name"
        got=$(e2e_pixel "$x" "$y")
        e2e_close "$got" "$want" && return 0
        [ "$(date +%s)" -ge "$deadline" ] && \
            e2e_fail "$name: ($x, $y) shows $got, expected $want of $(basename "$picture")"
        sleep 0.25
    done
}
