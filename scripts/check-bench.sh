#!/usr/bin/env bash
# The decisions may change only in a commit that says so: the signature of
# `quorvel-bench 1000 1` must equal the one named by the most recent commit
# message that names one, as a "Bench: <sig>" line (or the older
# "(bench <sig>)"). Usage: scripts/check-bench.sh [path/to/quorvel-bench]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bench=${1:-build/quorvel-bench}

actual=$("$bench" 1000 1 | sed -n 's/^signature \([0-9a-f]\{16\}\)$/\1/p')
if [ -z "$actual" ]; then
    echo "check-bench: $bench printed no signature" >&2
    exit 1
fi

# Newest first; the first message naming a signature is the one in force.
pattern='^Bench: [0-9a-f]{16}|\(bench [0-9a-f]{16}\)'
message=$(git -c safe.directory="$PWD" log -1 -E --grep="$pattern" --format='%H%n%B' 2>/dev/null) || true
recorded=
if [ -n "$message" ]; then
    sig=$(printf '%s\n' "$message" | grep -oE "$pattern" | head -n 1 | grep -oE '[0-9a-f]{16}')
    recorded="$(printf '%s\n' "$message" | head -n 1) $sig"
fi

if [ -z "$recorded" ]; then
    # A copy without history (an archive, a shallow clone cut before the
    # first such message) has nothing to compare with.
    echo "check-bench: no commit names a bench signature; $actual not compared"
    exit 0
fi
commit=${recorded% *}
want=${recorded#* }
if [ "$actual" != "$want" ]; then
    echo "check-bench: quorvel-bench 1000 1 prints $actual, but commit ${commit:0:10} names $want;" >&2
    echo "check-bench: a commit that changes decisions says so with a 'Bench: $actual' line" >&2
    exit 1
fi
echo "check-bench: signature $actual as named by commit ${commit:0:10}"
