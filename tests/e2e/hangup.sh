#!/usr/bin/env bash
# End-to-end: a hang-up (the terminal closed, the session ending) in the middle of a
# hand ends the game through its exit save, as SIGTERM does: the hint asked for in the
# hand is counted on disk and the hand's stake is pending, as when the window closes.
#   tests/e2e/hangup.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
. "$here/lib.sh"

pack="$build/assets/small"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-hangup.XXXXXX)
data="$E2E_SHOTS/data"
trap e2e_stop EXIT
e2e_start_x

# No terminal to hang up here: the hang-up is sent as the terminal would send it.
e2e_launch "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute
e2e_to_menu "$pack"
e2e_click 400 213 0.6
e2e_expect betlimit 400 60 "$pack/buttons/button.png" 0.1 0.5
e2e_click 400 60 1.0

e2e_wait_state turn human 60 >/dev/null
e2e_key h 0.1
e2e_wait_change hints "" 10 >/dev/null
e2e_shot hinted
kill -HUP "$E2E_PID"
e2e_end
profile="$data/settings.json"
value() { grep -o "\"$1\":[^,}]*" "$profile" | head -n 1 | cut -d: -f2; }
[ "$(value total_hints)" = 1 ] || e2e_fail "total_hints is $(value total_hints), expected the hint of the hand"
[ "$(value cheat_chips)" -gt 0 ] || e2e_fail "no stake pending for the hand left by the hang-up"
e2e_log "passed: hint counted, stake $(value cheat_chips) pending; screenshots in $E2E_SHOTS"
