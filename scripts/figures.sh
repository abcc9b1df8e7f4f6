#!/usr/bin/env bash
# Side-by-side figures of Quorvel and Debian's own desktop card game (aisleriot's
# `sol`) under one virtual X server, both started the same way, in turns, RUNS times
# (default 3), with the minimum, median and maximum of each figure: time from start
# to the first drawn frame, memory after the first screen, CPU used in IDLE_SECONDS
# (default 10) while something small animates (Quorvel's menu with its promotion
# badge, its table waiting for the player with the turn light), and Quorvel's frame
# rate during the deal. Quorvel runs at each tier in its own window (small 800x480,
# medium 1280x768, large 1920x1080), and deals once more at each tier in a 1920x1080
# window.
#   scripts/figures.sh [BUILD_DIR]      (needs xvfb, xdotool, imagemagick, aisleriot)
#   RUNS=5 TIERS="large" scripts/figures.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
. "$here/../tests/e2e/lib.sh"

idle=${IDLE_SECONDS:-10}
runs=${RUNS:-3}
tiers=${TIERS:-small medium large}
pack="$build/assets/small"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-figures.XXXXXX)
trap e2e_stop EXIT
E2E_SCREEN=1920x1080x24 e2e_start_x
ticks=$(getconf CLK_TCK)
results="$E2E_SHOTS/results"
: >"$results"

now() { date +%s.%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
window_of() {
    case $1 in
        small) echo 800x480 ;;
        medium) echo 1280x768 ;;
        *) echo 1920x1080 ;;
    esac
}

# Drawn: a visible window of the process whose pixels are not one flat colour, as
# 16 x 16 points spread over it show (read straight from the X server: a whole-window
# screenshot of a large window takes long enough to blur the figure).
wait_drawn() {
    local pid=$1 win size points colours
    for _ in $(seq 2000); do
        win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        if [ -n "$win" ]; then
            size=$(xwininfo -id "$win" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
            points=$(awk -v s="$size" 'BEGIN { split(s, d, " ");
                for (i = 0; i < 16; i++) for (j = 0; j < 16; j++)
                    printf "%d %d ", (i + 0.5) * d[1] / 16, (j + 0.5) * d[2] / 16 }')
            # shellcheck disable=SC2086
            colours=$("$build/quorvel-e2e-look" "$win" $points 2>/dev/null | sort -u | wc -l)
            if [ "${colours:-1}" -gt 8 ]; then E2E_WIN=$win; return 0; fi
        fi
        sleep 0.005
    done
    e2e_fail "no drawn window within 10 s"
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
    local start drawn sol
    start=$(now)
    sol=$(command -v sol || echo /usr/games/sol)
    "$sol" >/dev/null 2>&1 &
    E2E_PID=$!
    wait_drawn "$E2E_PID"
    drawn=$(now)
    sleep 1
    figure aisleriot.rss_MiB "$(rss_mib "$E2E_PID")"
    figure aisleriot.first_s "$(awk -v a="$drawn" -v b="$start" 'BEGIN { printf "%.3f", a - b }')"
    figure aisleriot.idle_cpu_s "$(idle_cpu "$E2E_PID")"
    kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=
}

# The deal's frame rate (loop and drawn), from the frame-stats lines after line FROM.
deal_rate() {
    tail -n +"$(($2 + 1))" "$1" | grep '^frames:' | head -n 4 |
        awk '{ f += $2; s += $4; n++ } END { if (n) printf "%.1f %.1f", f / n, s / n; else print "0 0" }'
}

# Quorvel at TIER in a WINDOW, with a profile whose daily bonus was just taken: the
# popup shows the countdown, and after OK the menu is at rest but for its badge.
# With "deal" only the deal's frame rate is measured.
measure_quorvel() {
    local tier=$1 window=$2 what=${3:-all} data start drawn from rate
    data="$E2E_SHOTS/data-$tier-$window"
    rm -rf "$data"; mkdir -p "$data"
    printf '{"last_bonus_time":%s.0,"total_chips_float":100000.0}\n' "$(date +%s)" >"$data/settings.json"
    start=$(now)
    QUORVEL_FRAME_STATS=1 "$build/quorvel" --window "$window" --tier "$tier" --data-dir "$data" --mute \
        >"$E2E_SHOTS/game.log" 2>&1 &
    E2E_PID=$!
    wait_drawn "$E2E_PID"
    drawn=$(now)
    sleep 1
    local key="quorvel.$tier.$window"
    if [ "$what" = all ]; then
        figure "$key.rss_MiB" "$(rss_mib "$E2E_PID")"
        figure "$key.first_s" "$(awk -v a="$drawn" -v b="$start" 'BEGIN { printf "%.3f", a - b }')"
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
        figure "$key.menu_idle_cpu_s" "$(idle_cpu "$E2E_PID")"
    fi
    click 400 213 0.8
    click 400 60 0.2
    from=$(wc -l <"$E2E_SHOTS/game.log")
    sleep 5
    rate=$(deal_rate "$E2E_SHOTS/game.log" "$from")
    figure "$key.deal_fps" "${rate% *}"
    figure "$key.deal_drawn_fps" "${rate#* }"
    if [ "$what" = all ]; then
        # The player's turn comes within the first hand's opening moves.
        sleep 8
        figure "$key.table_idle_cpu_s" "$(idle_cpu "$E2E_PID")"
        figure "$key.table_rss_MiB" "$(rss_mib "$E2E_PID")"
    fi
    kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=
}

for ((run = 1; run <= runs; run++)); do
    echo "figures: run $run of $runs" >&2
    measure_sol
    for tier in $tiers; do
        measure_quorvel "$tier" "$(window_of "$tier")"
        [ "$(window_of "$tier")" = 1920x1080 ] || measure_quorvel "$tier" 1920x1080 deal
    done
done

# min / median / max of every figure, in the order first measured.
awk '{ if (!($1 in n)) order[++k] = $1; v[$1, ++n[$1]] = $2 }
    END {
        printf "%-44s %9s %9s %9s  runs\n", "figure", "min", "median", "max"
        for (i = 1; i <= k; i++) {
            f = order[i]; m = n[f]
            for (a = 1; a <= m; a++) s[a] = v[f, a]
            for (a = 1; a <= m; a++) for (b = a + 1; b <= m; b++) if (s[b] < s[a]) { t = s[a]; s[a] = s[b]; s[b] = t }
            med = (m % 2) ? s[(m + 1) / 2] : (s[m / 2] + s[m / 2 + 1]) / 2
            printf "%-44s %9.3f %9.3f %9.3f  %d\n", f, s[1], med, s[m], m
        }
    }' "$results"
