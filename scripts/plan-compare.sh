#!/usr/bin/env bash
# The rule-based seat planning by the house rules in force against the same
# seat planning by the standard game and only held to the rules, on the same
# duplicate deals: seat 3's units a hand under each, and their difference per
# deal (paired) with a 95% interval.
#   scripts/plan-compare.sh [-b BENCH] HANDS SEED [bench options...]
set -euo pipefail
bench=build/quorvel-bench
while getopts "b:" opt; do
    case $opt in
        b) bench=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: scripts/plan-compare.sh [-b BENCH] HANDS SEED [options]" >&2; exit 2; }
hands=$1
seed=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" "$hands" "$seed" --duplicate --log --seat3 ai "$@" | grep '^end ' >"$work/new" &
"$bench" "$hands" "$seed" --duplicate --log --seat3 ai-standard "$@" | grep '^end ' >"$work/old" &
wait
paste -d' ' "$work/new" "$work/old" | awk '
    function seat3(list) { split(list, u, ","); return u[4] }
    {
        a += seat3($4); b += seat3($12)
        if (NR % 4 == 0) {
            n++; a /= 4; b /= 4; d = a - b
            sa += a; qa += a * a; sb += b; qb += b * b; sd += d; qd += d * d
            a = 0; b = 0
        }
    }
    function half(s, q) { m = s / n; return 1.96 * sqrt((q - n * m * m) / (n - 1) / n) }
    END {
        if (n < 2) { print "no deals"; exit 1 }
        printf "deals %d (hands %d)\n", n, 4 * n
        printf "seat3 units/hand planning by the rules %.3f +- %.3f\n", sa / n, half(sa, qa)
        printf "seat3 units/hand planning by the standard game %.3f +- %.3f\n", sb / n, half(sb, qb)
        printf "difference (paired by deal) %+.3f +- %.3f\n", sd / n, half(sd, qd)
    }'
