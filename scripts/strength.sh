#!/usr/bin/env bash
# Seat 3's strength over many duplicate hands, measured by several
# quorvel-bench processes at once (each its own seed) and combined.
#   scripts/strength.sh [-j JOBS] [-b BENCH] HANDS_EACH [bench options...]
# prints seat 3's share of first places and units a hand with 95% intervals
# over the deals of all runs, and the expert's decision times when it plays.
set -euo pipefail
jobs=4
bench=build/quorvel-bench
while getopts "j:b:" opt; do
    case $opt in
        j) jobs=$OPTARG ;;
        b) bench=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: scripts/strength.sh [-j JOBS] [-b BENCH] HANDS_EACH [options]" >&2; exit 2; }
hands=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq "$jobs"); do
    "$bench" "$hands" $((1000 + i)) --duplicate --times "$work/times.$i" "$@" >"$work/out.$i" &
done
wait
cat "$work"/out.* | awk '
    /^tally / { n += $2; f += $3; ff += $4; u += $5; uu += $6 }
    /^seconds / { s += $2 }
    END {
        if (n < 2) { print "no deals"; exit 1 }
        mf = f / n; mu = u / n
        hf = 1.96 * sqrt((ff - n * mf * mf) / (n - 1) / n)
        hu = 1.96 * sqrt((uu - n * mu * mu) / (n - 1) / n)
        printf "deals %d (hands %d), bench seconds %.0f\n", n, 4 * n, s
        printf "seat3 first share %.2f%% +- %.2f\n", 100 * mf, 100 * hf
        printf "seat3 units/hand %.3f +- %.3f\n", mu, hu
    }'
if cat "$work"/times.* >/dev/null 2>&1 && [ -s "$(ls "$work"/times.* | head -1)" ]; then
    sort -n "$work"/times.* | awk '
        { t[NR] = $1 }
        END {
            q = "p50 0.5 p90 0.9 p99 0.99 p99.9 0.999"
            n = split(q, a, " ")
            printf "expert decisions %d, ms:", NR
            for (i = 1; i <= n; i += 2) {
                k = int(a[i + 1] * NR); if (k < 1) k = 1
                printf " %s %.1f", a[i], t[k] / 1000
            }
            printf " max %.1f\n", t[NR] / 1000
        }'
fi
