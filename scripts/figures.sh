#!/usr/bin/env bash
# Side-by-side figures of Quorvel and Debian's own desktop card game (aisleriot's
# `sol`) under one virtual X server, both started the same way: time from start to
# the first drawn frame, memory after the first screen, CPU used while idle (Quorvel
# on its menu and at the table waiting for the player), and Quorvel's frame rate
# during the deal.
#   scripts/figures.sh [BUILD_DIR]      (needs xvfb, xdotool, imagemagick, aisleriot)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
. "$here/../tests/e2e/lib.sh"

idle=${IDLE_SECONDS:-10}
pack="$build/assets/small"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-figures.XXXXXX)
trap e2e_stop EXIT
e2e_start_x
ticks=$(getconf CLK_TCK)

now() { date +%s.%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
memory() {
    awk '/^VmRSS/ { r = $2 } END { printf "RSS %.1f MiB", r / 1024 }' "/proc/$1/status"
    awk '/^Pss:/ { printf ", PSS %.1f MiB", $2 / 1024 }' "/proc/$1/smaps_rollup" 2>/dev/null || true
}

# Drawn: a visible window of the process whose pixels are not one flat colour.
wait_drawn() {
    local pid=$1 win colours
    for _ in $(seq 1000); do
        win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        if [ -n "$win" ]; then
            colours=$(import -silent -window "$win" -depth 8 -format '%k' info: 2>/dev/null || echo 1)
            if [ "${colours:-1}" -gt 8 ]; then E2E_WIN=$win; return 0; fi
        fi
        sleep 0.01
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

# Debian's card game.
start=$(now)
sol=$(command -v sol || echo /usr/games/sol)
"$sol" >/dev/null 2>&1 &
E2E_PID=$!
wait_drawn "$E2E_PID"
drawn=$(now)
sleep 1
sol_mem=$(memory "$E2E_PID")
sol_idle=$(idle_cpu "$E2E_PID")
sol_first=$(awk -v a="$drawn" -v b="$start" 'BEGIN { printf "%.3f", a - b }')
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
echo "aisleriot: first frame $sol_first s, $sol_mem, idle CPU $sol_idle s in $idle s"

# Quorvel, with a profile whose daily bonus was just taken: the popup shows the
# countdown, and after OK the menu is at rest.
data="$E2E_SHOTS/data"
mkdir -p "$data"
printf '{"last_bonus_time":%s.0,"total_chips_float":100000.0}\n' "$(date +%s)" >"$data/settings.json"
start=$(now)
QUORVEL_FRAME_STATS=1 "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute \
    >"$E2E_SHOTS/game.log" 2>&1 &
E2E_PID=$!
wait_drawn "$E2E_PID"
drawn=$(now)
sleep 1
q_mem=$(memory "$E2E_PID")
q_first=$(awk -v a="$drawn" -v b="$start" 'BEGIN { printf "%.3f", a - b }')
e2e_expect bonus 400 136 "$pack/bonus/button-ok.png"
e2e_click 400 136 0.8
e2e_expect menu 400 213 "$pack/mainscene/button-play.png"
q_menu_idle=$(idle_cpu "$E2E_PID")

# To the table: the deal's frame rate, then idle while the player's turn waits.
e2e_click 400 213 0.8
e2e_click 400 60 0.2
deal_from=$(wc -l <"$E2E_SHOTS/game.log")
sleep 5
deal_fps=$(tail -n +"$((deal_from + 1))" "$E2E_SHOTS/game.log" | grep '^frames:' | head -n 4 |
    awk '{ f += $2; s += $4; if (min == "" || $2 < min) min = $2; n++ }
         END { if (n) printf "%.1f fps (lowest second %.1f), %.1f of them drawn (the rest showed no change)", f / n, min, s / n }')
E2E_WAIT=60 e2e_expect table 240 151 "$pack/buttons/button_play_disable.png" 0.05 0.5 0.95 0.5
q_table_idle=$(idle_cpu "$E2E_PID")
q_table_mem=$(memory "$E2E_PID")
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
E2E_PID=
echo "quorvel: first frame $q_first s, $q_mem, idle CPU $q_menu_idle s in $idle s on the menu"
echo "quorvel: at the table $q_table_mem, idle CPU $q_table_idle s in $idle s, deal at $deal_fps"
awk -v a="$q_first" -v b="$sol_first" -v c="$q_menu_idle" -v d="$q_table_idle" -v e="$sol_idle" 'BEGIN {
    printf "ratios quorvel/aisleriot: first frame %.2f", a / b
    if (e > 0) printf ", idle CPU menu %.2f, table %.2f", c / e, d / e
    printf "\n" }'
