# Shared helpers of the end-to-end scripts: an X server, the game's window, real
# mouse and key input through xdotool, screenshots and pixel checks.
# Coordinates given to these helpers are design points of the 800 x 480 small tier
# with the origin at the bottom left, as the screens lay themselves out.

e2e_fail() {
    echo "e2e: FAIL: $*" >&2
    # The screen as it stood, to see what went wrong.
    if [ -n "${E2E_WIN:-}" ] && [ -n "${E2E_SHOTS:-}" ]; then
        import -silent -window "$E2E_WIN" "$E2E_SHOTS/${E2E_STEP:-fail}.png" 2>/dev/null || true
    fi
    [ -n "${E2E_SHOTS:-}" ] && echo "e2e: screenshots in $E2E_SHOTS" >&2
    exit 1
}

e2e_log() { echo "e2e: $*"; }

# The game runs its clock this many times as fast (QUORVEL_TIME_SCALE): a hand's
# computer moves and every animation take an eighth of the time, the frame rate and
# the input are the player's.
E2E_TIME_SCALE=${E2E_TIME_SCALE:-8}

# e2e_sleep S: waits S seconds of the game's clock.
e2e_sleep() { sleep "$(awk -v s="$1" -v k="$E2E_TIME_SCALE" 'BEGIN { printf "%.3f", s / k }')"; }

# Uses the X server named by QUORVEL_E2E_DISPLAY (CI starts one), else starts Xvfb on
# a display number the server finds free itself: never the desktop's own display,
# whose mouse the test would take over, nor one another run is using.
e2e_start_x() {
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER
    if [ -n "${QUORVEL_E2E_DISPLAY:-}" ]; then
        export DISPLAY=$QUORVEL_E2E_DISPLAY
        xdpyinfo >/dev/null 2>&1 || e2e_fail "no X server at $DISPLAY"
        return 0
    fi
    local number
    number=$(e2e_xvfb) || e2e_fail "could not start Xvfb"
    E2E_XVFB=${number#* }
    export DISPLAY=":${number% *}"
}

# Starts Xvfb on a free display number and prints "NUMBER PID" once it answers.
# Xvfb -displayfd chooses the number and writes it when the server is ready.
# E2E_SCREEN sets the screen's size (default 1024x768x24).
e2e_xvfb() {
    local file pid number=
    file=$(mktemp /tmp/quorvel-xvfb.XXXXXX)
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        number=$(head -n 1 "$file" 2>/dev/null || true)
        [ -n "$number" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$file"
    if [ -z "$number" ] || ! DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    echo "$number $pid"
}

e2e_stop() {
    [ -n "${E2E_PID:-}" ] && kill "$E2E_PID" 2>/dev/null || true
    [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null || true
    return 0
}

# The facts the game reports (shell/StateReport.h) go to this file.
e2e_state_file() { echo "$E2E_SHOTS/state"; }

# e2e_state KEY: the game's latest report of KEY, empty before it reported one.
e2e_state() {
    awk -v k="$1" '$1 == k { sub(/^[^ ]* /, ""); print; exit }' "$(e2e_state_file)" 2>/dev/null || true
}

# e2e_wait_state KEY "VALUE..." [SECONDS]: waits (default 60 s) until the game reports
# KEY as one of the values; prints the one it reported; fails with what it reported.
e2e_wait_state() {
    local key=$1 want=$2 deadline got v
    deadline=$(( $(date +%s) + ${3:-60} ))
    while :; do
        got=$(e2e_state "$key")
        for v in $want; do [ "$got" = "$v" ] && { echo "$got"; return 0; }; done
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game exited while $key was '$got' (waiting for $want)"
        [ "$(date +%s)" -ge "$deadline" ] && e2e_fail "$key is '$got' after ${3:-60} s, expected one of: $want"
        sleep 0.05
    done
}

# e2e_wait_change KEY OLD [SECONDS]: waits until the game reports KEY other than OLD.
e2e_wait_change() {
    local key=$1 old=$2 deadline got
    deadline=$(( $(date +%s) + ${3:-30} ))
    while :; do
        got=$(e2e_state "$key")
        [ "$got" != "$old" ] && { echo "$got"; return 0; }
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game exited while $key stayed '$old'"
        [ "$(date +%s)" -ge "$deadline" ] && e2e_fail "$key stayed '$old' for ${3:-30} s"
        sleep 0.05
    done
}

# Starts the game and waits for its window and for its first screen to be reported:
# e2e_launch BINARY ARGS...
e2e_launch() {
    rm -f "$(e2e_state_file)"
    QUORVEL_STATE_FILE=$(e2e_state_file) QUORVEL_TIME_SCALE=$E2E_TIME_SCALE "$@" \
        >"$E2E_SHOTS/game.log" 2>&1 &
    E2E_PID=$!
    local i
    for i in $(seq 200); do
        E2E_WIN=$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n 1 || true)
        [ -n "$E2E_WIN" ] && break
        kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game exited before showing a window"
        sleep 0.05
    done
    [ -n "$E2E_WIN" ] || e2e_fail "no window within 10 s: $(tail -n 3 "$E2E_SHOTS/game.log")"
    xdotool windowmove "$E2E_WIN" 0 0 >/dev/null 2>&1 || true
    local screen
    screen=$(e2e_wait_change screen "" 20)
    e2e_log "the game is up: $screen"
}

# A fresh profile's way to the main menu, small pictures in PACK: the daily bonus
# taken (OK below its panel), the guided hand's offer skipped (its lower button):
# e2e_to_menu PACK
e2e_to_menu() {
    e2e_expect bonus 400 136 "$1/bonus/button-ok.png"
    e2e_click 400 136 0.5
    e2e_expect guide-offer 400 166 "$1/buttons/button_small_dark.png" 0.1 0.5 0.9 0.5
    e2e_click 400 166 0.5
    e2e_expect menu 400 213 "$1/mainscene/button-play.png"
}

# e2e_end: the game must end by itself (the window closed, a signal) within 10 s and
# with status 0.
e2e_end() {
    for _ in $(seq 100); do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$E2E_PID" 2>/dev/null && e2e_fail "the game is still running 10 s after it was asked to end"
    local rc=0
    wait "$E2E_PID" || rc=$?
    E2E_PID=
    [ "$rc" -eq 0 ] || e2e_fail "the game exited with status $rc: $(tail -n 3 "$E2E_SHOTS/game.log")"
}

# Window pixel of a design point.
e2e_px() { awk -v v="$1" 'BEGIN { printf "%d", v + 0.5 }'; }
e2e_py() { awk -v v="$1" 'BEGIN { printf "%d", 480 - v + 0.5 }'; }

e2e_click() {
    xdotool mousemove --window "$E2E_WIN" "$(e2e_px "$1")" "$(e2e_py "$2")" \
        mousedown 1 sleep 0.05 mouseup 1
    e2e_sleep "${3:-0.1}"
}

e2e_key() { xdotool key --window "$E2E_WIN" "$1"; e2e_sleep "${2:-0.1}"; }

# e2e_shot NAME: the window as the X server shows it, into $E2E_SHOTS/NAME.png, for
# the record (checks read pixels with e2e_step and e2e_sees instead).
e2e_shot() {
    E2E_STEP=$1
    import -silent -window "$E2E_WIN" "$E2E_SHOTS/$1.png" 2>/dev/null || e2e_fail "screenshot $1"
}

# e2e_step NAME: a new look at the screen; pixels read before it are stale.
declare -gA E2E_SEEN=()
e2e_step() {
    E2E_STEP=$1
    E2E_SEEN=()
}

# e2e_look X Y [X Y]...: reads the screen at design points not yet read in this step,
# all in one grab of the window's pixels around them.
e2e_look() {
    local -a want=() got=()
    local x y key i=0
    while [ $# -ge 2 ]; do
        x=$1 y=$2
        shift 2
        key="$x $y"
        [ -n "${E2E_SEEN[$key]:-}" ] && continue
        want+=("$x" "$y")
    done
    [ ${#want[@]} -eq 0 ] && return 0
    local -a px
    read -r -a px <<<"$(awk 'BEGIN { for (i = 1; i < ARGC; i += 2)
        printf "%d %d ", ARGV[i] + 0.5, 480 - ARGV[i + 1] + 0.5 }' "${want[@]}")"
    mapfile -t got < <("${E2E_LOOK:-$build/quorvel-e2e-look}" "$E2E_WIN" "${px[@]}" 2>/dev/null)
    [ ${#got[@]} -eq $(( ${#want[@]} / 2 )) ] || e2e_fail "could not read the window's pixels"
    for ((i = 0; i < ${#got[@]}; i++)); do
        E2E_SEEN["${want[2 * i]} ${want[2 * i + 1]}"]=${got[i]}
    done
}

# Colour "r g b" of a design point of the screen in this step.
e2e_pixel() {
    e2e_look "$1" "$2"
    echo "${E2E_SEEN["$1 $2"]}"
}

# Colour "r g b" of a pixel of a picture file, as fractions of its size. Picture files
# do not change during a run: each pixel is read once.
declare -gA E2E_PICTURE=()
e2e_picture_pixel() {
    local key="$1 $2 $3"
    if [ -z "${E2E_PICTURE[$key]:-}" ]; then
        E2E_PICTURE[$key]=$(convert "$1" -background black -alpha remove -format \
            "%[fx:int(255*p{int($2*w),int($3*h)}.r)] %[fx:int(255*p{int($2*w),int($3*h)}.g)] \
%[fx:int(255*p{int($2*w),int($3*h)}.b)]" info:)
    fi
    echo "${E2E_PICTURE[$key]}"
}
e2e_picture_fill() { [ -n "${E2E_PICTURE["$1 $2 $3"]:-}" ] || E2E_PICTURE["$1 $2 $3"]=$(e2e_picture_pixel "$@"); }

# Size "w h" of a picture file in pixels.
declare -gA E2E_SIZE=()
e2e_picture_size() {
    [ -n "${E2E_SIZE[$1]:-}" ] || E2E_SIZE[$1]=$(identify -format '%w %h' "$1")
    echo "${E2E_SIZE[$1]}"
}
e2e_size_fill() { [ -n "${E2E_SIZE[$1]:-}" ] || E2E_SIZE[$1]=$(identify -format '%w %h' "$1"); }

# True when two colours differ by at most the tolerance in every channel.
e2e_close() {
    awk -v a="$1" -v b="$2" -v t="${3:-24}" 'BEGIN {
        split(a, x, " "); split(b, y, " ");
        for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > t) exit 1 }
        exit 0 }'
}

# e2e_sees X Y PICTURE [FX FY]...: the screen shows PICTURE centred at the design
# point (X, Y): at each given point (fractions of its size; default the centre) the
# screen has the colour the picture file has there.
e2e_sees() {
    local x=$1 y=$2 picture=$3 size i
    shift 3
    [ $# -eq 0 ] && set -- 0.5 0.5
    e2e_size_fill "$picture"
    size=${E2E_SIZE[$picture]}
    local -a fractions=("$@") points
    read -r -a points <<<"$(awk -v c="$x" -v d="$y" -v w="${size% *}" -v h="${size#* }" '
        BEGIN { for (i = 1; i + 1 < ARGC; i += 2)
            printf "%s %s ", c + (ARGV[i] - 0.5) * w, d + (0.5 - ARGV[i + 1]) * h }' "$@")"
    e2e_look "${points[@]}"
    for ((i = 0; i + 1 < ${#fractions[@]}; i += 2)); do
        E2E_GOT=${E2E_SEEN["${points[i]} ${points[i + 1]}"]}
        e2e_picture_fill "$picture" "${fractions[i]}" "${fractions[i + 1]}"
        E2E_WANT=${E2E_PICTURE["$picture ${fractions[i]} ${fractions[i + 1]}"]}
        e2e_close "$E2E_GOT" "$E2E_WANT" || return 1
    done
    return 0
}

# e2e_expect NAME X Y PICTURE [FX FY]: looks at the screen until e2e_sees holds, for
# up to E2E_WAIT seconds while the screen animates.
e2e_expect() {
    local name=$1 deadline
    shift
    deadline=$(( $(date +%s) + ${E2E_WAIT:-8} ))
    while :; do
        e2e_step "$name"
        e2e_sees "$@" && return 0
        [ "$(date +%s)" -ge "$deadline" ] && \
            e2e_fail "$name: near ($1, $2) the screen shows $E2E_GOT, expected $E2E_WANT of $(basename "$3")"
        sleep 0.1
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
