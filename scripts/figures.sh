#!/usr/bin/env bash
# Side-by-side figures of two desktop programs under one virtual X server:
# start to first drawn frame, memory after the first screen, idle CPU.
#   scripts/figures.sh NAME -- COMMAND... [--vs NAME2 -- COMMAND2...]
# Needs xvfb, xdotool, imagemagick. Prints one line per program.
set -euo pipefail

idle_seconds=${IDLE_SECONDS:-10}
display=:${FIGURES_DISPLAY:-97}

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)

# Seconds since the epoch with nanoseconds.
now() { date +%s.%N; }

# Drawn means a visible window of the process whose pixels are not one flat colour.
window_drawn() {
    local pid=$1 win
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || return 1
    [ -n "$win" ] || return 1
    local colours
    colours=$(import -silent -window "$win" -depth 8 -format '%k' info: 2>/dev/null) || return 1
    [ "${colours:-1}" -gt 8 ]
}

measure() {
    local name=$1; shift
    local start pid drawn=""
    start=$(now)
    "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        if window_drawn "$pid"; then drawn=$(now); break; fi
        sleep 0.02
    done
    if [ -z "$drawn" ]; then
        echo "$name: no drawn window within 12 s"
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    sleep 1
    local rss pss
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)
    pss=$(awk '/^Pss:/ {print $2}' /proc/$pid/smaps_rollup 2>/dev/null || echo 0)
    local before after
    before=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep "$idle_seconds"
    after=$(awk '{print $14 + $15}' /proc/$pid/stat)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v s="$start" -v d="$drawn" -v r="$rss" -v p="$pss" -v b="$before" \
        -v a="$after" -v t="$ticks" -v i="$idle_seconds" 'BEGIN {
        printf "%s: first frame %.3f s, RSS %.1f MiB, PSS %.1f MiB, idle CPU %.2f s in %d s\n",
               n, d - s, r / 1024, p / 1024, (a - b) / t, i }'
}

while [ $# -gt 0 ]; do
    name=$1; shift
    [ "${1:-}" = "--" ] && shift
    cmd=()
    while [ $# -gt 0 ] && [ "$1" != "--vs" ]; do cmd+=("$1"); shift; done
    [ "${1:-}" = "--vs" ] && shift
    measure "$name" "${cmd[@]}"
done
