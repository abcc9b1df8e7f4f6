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

# Uses the X server named by QUORVEL_E2E_DISPLAY (CI starts one), else starts Xvfb on
# a free number: never the desktop's own display, whose mouse the test would take over.
e2e_start_x() {
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER
    if [ -n "${QUORVEL_E2E_DISPLAY:-}" ]; then
        export DISPLAY=$QUORVEL_E2E_DISPLAY
        xdpyinfo >/dev/null 2>&1 || e2e_fail "no X server at $DISPLAY"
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

# e2e_sees X Y PICTURE [FX FY]...: the last screenshot shows PICTURE centred at the
# design point (X, Y): at each given point (fractions of its size; default the
# centre) the screen has the colour the picture file has there.
e2e_sees() {
    local x=$1 y=$2 picture=$3 size px py fx fy
    shift 3
    [ $# -eq 0 ] && set -- 0.5 0.5
    size=$(e2e_picture_size "$picture")
    while [ $# -ge 2 ]; do
        fx=$1 fy=$2
        shift 2
        px=$(awk -v c="$x" -v f="$fx" -v w="${size% *}" 'BEGIN { print c + (f - 0.5) * w }')
        py=$(awk -v c="$y" -v f="$fy" -v h="${size#* }" 'BEGIN { print c + (0.5 - f) * h }')
        E2E_GOT=$(e2e_pixel "$px" "$py")
        E2E_WANT=$(e2e_picture_pixel "$picture" "$fx" "$fy")
        e2e_close "$E2E_GOT" "$E2E_WANT" || return 1
    done
    return 0
}

# e2e_expect NAME X Y PICTURE [FX FY]: takes screenshots NAME until e2e_sees holds,
# for up to E2E_WAIT seconds while the screen animates.
e2e_expect() {
    local name=$1 deadline
    shift
    deadline=$(( $(date +%s) + ${E2E_WAIT:-8} ))
    while :; do
        e2e_shot "$name"
        e2e_sees "$@" && return 0
        [ "$(date +%s)" -ge "$deadline" ] && \
            e2e_fail "$name: near ($1, $2) the screen shows $E2E_GOT, expected $E2E_WANT of $(basename "$3")"
        sleep 0.25
    done
}

# A point of PICTURE, as fractions "FX FY", where it is opaque and differs from the
# colour BEHIND has at the same place: the place that tells the two apart on screen.
e2e_telling_point() {
    local picture=$1 behind=$2 fx fy a p q
    for fy in 0.5 0.4 0.6 0.3 0.7; do
        for fx in 0.5 0.45 0.55 0.4 0.6 0.35 0.65 0.3 0.7 0.25 0.75 0.2 0.8; do
            a=$(convert "$picture" -format "%[fx:int(255*p{int($fx*w),int($fy*h)}.a)]" info:)
            [ "$a" -eq 255 ] || continue
            p=$(e2e_picture_pixel "$picture" "$fx" "$fy")
            q=$(e2e_picture_pixel "$behind" "$fx" "$fy")
            e2e_close "$p" "$q" 60 || { echo "$fx $fy"; return 0; }
        done
    done
    e2e_fail "no telling point in $(basename "$picture")"
}

# e2e_expect_title NAME PICTURE: the screen's title picture sits on the title strip at
# the top centre.
e2e_expect_title() {
    local strip="$pack/public/scenetitle-background.png" h point
    h=$(e2e_picture_size "$strip"); h=${h#* }
    point=$(e2e_telling_point "$2" "$strip")
    # shellcheck disable=SC2086
    e2e_expect "$1" 400 "$(awk -v h="$h" 'BEGIN { print 480 - h / 2 }')" "$2" $point
}
