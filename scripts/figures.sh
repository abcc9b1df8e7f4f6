#!/usr/bin/env bash
# Side-by-side figures of Quorvel and Debian's own desktop card game (aisleriot's
# `sol`) under one virtual X server, both started the same way, in turns, RUNS times
# (default 3), with the minimum, median and maximum of each figure:
#   - start to the first drawn frame: quorvel-first-frame starts the program and asks
#     the X server every 2 ms, from inside its own process (no program started per
#     check), whether a window of it shows more than eight colours at 16 x 16 points;
#   - memory (RSS) one second after the first screen, and Quorvel's at the table;
#   - CPU used in IDLE_SECONDS (default 10) while something small animates (Quorvel's
#     menu with its promotion badge, its table waiting for the player);
#   - Quorvel's frame rate, slowest frame and CPU during the deal, the slowest frame
#     of its first second (QUORVEL_FRAME_STATS), the slowest from the tap on play
#     through the bet limit to the deal, the deal in a 3840 x 2160 window, and at the
#     large tier the guided hand's table opened from its offer;
#   - the busiest table frame of quorvel-table-bench at the small and large tiers.
# Every measured program runs alone on core CORE (default the last one); the X
# server and the poller run elsewhere. Quorvel runs at each tier in its own window
# (small 800x480, medium 1280x768, large 1920x1080), deals once more at each tier in
# a 1920x1080 window, and at the large tier in a 3840x2160 one.
#   scripts/figures.sh [BUILD_DIR]      (needs xvfb, xdotool, aisleriot)
#   RUNS=5 TIERS="large" CORE=3 scripts/figures.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
. "$here/../tests/e2e/lib.sh"

idle=${IDLE_SECONDS:-10}
runs=${RUNS:-3}
tiers=${TIERS:-small medium large}
core=${CORE:-$(($(nproc) - 1))}
first="$build/quorvel-first-frame"
[ -x "$first" ] || e2e_fail "no $first: build the project first"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-figures.XXXXXX)
trap 'stop_measured; e2e_stop' EXIT
E2E_SCREEN=3840x2160x24 e2e_start_x
ticks=$(getconf CLK_TCK)
results="$E2E_SHOTS/results"
: >"$results"
echo "figures: measured programs on core $core; load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
window_of() {
    case $1 in
        small) echo 800x480 ;;
        medium) echo 1280x768 ;;
        *) echo 1920x1080 ;;
    esac
}

# The program quorvel-first-frame left running (not a child of this shell).
MEASURED=
stop_measured() {
    [ -n "$MEASURED" ] || return 0
    kill "$MEASURED" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$MEASURED" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$MEASURED" 2>/dev/null || true
    MEASURED=
}

# start LOG PROGRAM ARGS...: sets MEASURED, E2E_WIN and DRAWN (seconds to the first frame).
start() {
    local log=$1 out
    shift
    out=$("$first" --cpu "$core" --log "$log" -- "$@") || e2e_fail "$1 drew nothing"
    read -r MEASURED E2E_WIN DRAWN <<<"$out"
}

idle_cpu() {
    local pid=$1 before after
    before=$(cpu_ticks "$pid")
    sleep "$idle"
    after=$(cpu_ticks "$pid")
    awk -v a="$after" -v b="$before" -v t="$ticks" 'BEGIN { printf "%.2f", (a - b) / t }'
}

# figure NAME VALUE: one measurement of one run.
figure() { echo "$1 $2" >>"$results"; }

# Debian's card game.
measure_sol() {
    local sol
    sol=$(command -v sol || echo /usr/games/sol)
    start /dev/null "$sol"
    figure aisleriot.first_s "$DRAWN"
    sleep 1
    figure aisleriot.rss_MiB "$(rss_mib "$MEASURED")"
    figure aisleriot.idle_cpu_s "$(idle_cpu "$MEASURED")"
    stop_measured
}

# The deal's loop and drawn frame rates and slowest frame, from the frame-stats lines
# after line FROM.
deal_rate() {
    tail -n +"$(($2 + 1))" "$1" | grep '^frames:' | head -n 4 |
        awk '{ f += $2; s += $4; if ($9 > w) w = $9; n++ }
             END { if (n) printf "%.1f %.1f %.1f", f / n, s / n, w; else print "0 0 0" }'
}

# Quorvel at TIER in a WINDOW, with a profile whose daily bonus was just taken and whose
# guided hand was offered before: the popup shows the countdown, and after OK the menu
# is at rest but for its badge; play opens the bet limit. With "deal" only the deal is
# measured.
measure_quorvel() {
    local tier=$1 window=$2 what=${3:-all} data from rate log before after
    data="$E2E_SHOTS/data-$tier-$window"
    log="$E2E_SHOTS/game.log"
    rm -rf "$data"; mkdir -p "$data"
    printf '{"last_bonus_time":%s.0,"total_chips_float":100000.0,"guided_hand_done":true}\n' \
        "$(date +%s)" >"$data/settings.json"
    QUORVEL_FRAME_STATS=1 start "$log" "$build/quorvel" --window "$window" --tier "$tier" \
        --data-dir "$data" --mute
    local key="quorvel.$tier.$window"
    sleep 1
    if [ "$what" = all ]; then
        figure "$key.first_s" "$DRAWN"
        figure "$key.rss_MiB" "$(rss_mib "$MEASURED")"
        figure "$key.first_second_slowest_ms" \
            "$(awk '/^first second:/ { print $5; exit }' "$log")"
    fi
    # Points of the 800 x 480 layout, as fractions of the window (the screens place
    # these buttons by fractions of the visible size).
    local w=${window%x*} h=${window#*x}
    click() {
        local px py
        px=$(awk -v x="$1" -v w="$w" 'BEGIN { printf "%d", x * w / 800 }')
        py=$(awk -v y="$2" -v h="$h" 'BEGIN { printf "%d", h - y * h / 480 }')
        xdotool mousemove --window "$E2E_WIN" "$px" "$py" mousedown 1 sleep 0.05 mouseup 1
        sleep "$3"
    }
    click 400 136 0.8
    if [ "$what" = all ]; then
        sleep 1
        figure "$key.menu_idle_cpu_s" "$(idle_cpu "$MEASURED")"
    fi
    local play
    play=$(wc -l <"$log")
    click 400 213 0.8
    local tapped
    tapped=$(wc -l <"$log")
    click 400 60 0.2
    from=$(wc -l <"$log")
    before=$(cpu_ticks "$MEASURED")
    sleep 5
    after=$(cpu_ticks "$MEASURED")
    # The deal's figures start with the table's first frame: where a new screen shows
    # the game ends its report on the frames before (the bet limit's last ones).
    from=$(awk -v t="$tapped" -v f="$from" 'NR > t && /^new screen:/ { shown = 1; next }
        shown && /^frames:/ { print NR; found = 1; exit }
        END { if (!found) print f }' "$log")
    rate=$(deal_rate "$log" "$from")
    read -r loop drawn slowest <<<"$rate"
    figure "$key.deal_fps" "$loop"
    figure "$key.deal_drawn_fps" "$drawn"
    figure "$key.deal_slowest_ms" "$slowest"
    figure "$key.deal_cores" "$(awk -v a="$after" -v b="$before" -v t="$ticks" 'BEGIN { printf "%.3f", (a - b) / t / 5 }')"
    # From the tap on play: the bet limit's first frames, its start, the table's first
    # frames and the deal's first seconds.
    figure "$key.enter_slowest_ms" "$(tail -n +"$((play + 1))" "$log" | grep '^frames:' | head -n 5 |
        awk '{ if ($9 > w) w = $9 } END { printf "%.1f", w }')"
    if [ "$what" = all ]; then
        # The player's turn comes within the first hand's opening moves.
        sleep 8
        figure "$key.table_idle_cpu_s" "$(idle_cpu "$MEASURED")"
        figure "$key.table_rss_MiB" "$(rss_mib "$MEASURED")"
    fi
    stop_measured
}

# The guided hand's table at TIER in a WINDOW, opened from its offer after the daily
# bonus (a profile that has played no hand): the slowest frame from the tap on the
# offer's first button through the table's first seconds.
measure_guided() {
    local tier=$1 window=$2 data log play
    data="$E2E_SHOTS/data-guided-$tier-$window"
    log="$E2E_SHOTS/game.log"
    rm -rf "$data"; mkdir -p "$data"
    printf '{"last_bonus_time":%s.0,"total_chips_float":100000.0}\n' "$(date +%s)" >"$data/settings.json"
    QUORVEL_FRAME_STATS=1 start "$log" "$build/quorvel" --window "$window" --tier "$tier" \
        --data-dir "$data" --mute
    sleep 1
    local w=${window%x*} h=${window#*x}
    for point in "400 136" "400 213"; do
        read -r x y <<<"$point"
        [ "$y" = 213 ] && play=$(wc -l <"$log")
        xdotool mousemove --window "$E2E_WIN" "$((x * w / 800))" "$((h - y * h / 480))" \
            mousedown 1 sleep 0.05 mouseup 1
        sleep 0.8
    done
    sleep 3
    figure "quorvel.$tier.$window.guided_enter_slowest_ms" "$(tail -n +"$((play + 1))" "$log" |
        grep '^frames:' | head -n 4 | awk '{ if ($9 > w) w = $9 } END { printf "%.1f", w }')"
    stop_measured
}

# The busiest table frame (CPU time of one frame drawn whole, headless), each
# repetition one figure.
measure_table_frame() {
    local bench="$build/quorvel-table-bench"
    [ -x "$bench" ] || return 0
    taskset -c "$core" "$bench" --benchmark_filter='BM_TableBusiestFrame' \
        --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"BM_TableBusiestFrame\/[01]"/ {
            tier = ($1 ~ /\/1"$/) ? "large" : "small"
            printf "quorvel.table_bench.%s.busiest_frame_ms %.3f\n", tier, $4 }' >>"$results"
}

for ((run = 1; run <= runs; run++)); do
    echo "figures: run $run of $runs (load average $(cut -d' ' -f1-3 /proc/loadavg))" >&2
    measure_sol
    for tier in $tiers; do
        measure_quorvel "$tier" "$(window_of "$tier")"
        [ "$(window_of "$tier")" = 1920x1080 ] || measure_quorvel "$tier" 1920x1080 deal
    done
    case " $tiers " in *" large "*) measure_quorvel large 3840x2160 deal ;; esac
    case " $tiers " in *" large "*) measure_guided large 1920x1080 ;; esac
done
measure_table_frame
echo "figures: done (load average $(cut -d' ' -f1-3 /proc/loadavg))" >&2

# min / median / max of every figure, in the order first measured.
awk '{ if (!($1 in n)) order[++k] = $1; v[$1, ++n[$1]] = $2 }
    END {
        printf "%-48s %9s %9s %9s  runs\n", "figure", "min", "median", "max"
        for (i = 1; i <= k; i++) {
            f = order[i]; m = n[f]
            for (a = 1; a <= m; a++) s[a] = v[f, a]
            for (a = 1; a <= m; a++) for (b = a + 1; b <= m; b++) if (s[b] < s[a]) { t = s[a]; s[a] = s[b]; s[b] = t }
            med = (m % 2) ? s[(m + 1) / 2] : (s[m / 2] + s[m / 2 + 1]) / 2
            printf "%-48s %9.3f %9.3f %9.3f  %d\n", f, s[1], med, s[m], m
        }
    }' "$results"
