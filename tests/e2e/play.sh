#!/usr/bin/env bash
# End-to-end: the real game in a real X server, driven by real mouse clicks and keys.
#   tests/e2e/play.sh BUILD_DIR
# Starts with a fresh profile, takes the daily bonus, plays whole hands at a table,
# continues, returns to the menu, opens every screen, quits, and checks the profile.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
. "$here/lib.sh"

pack="$build/assets/small"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-e2e.XXXXXX)
data="$E2E_SHOTS/data"
trap e2e_stop EXIT
e2e_start_x

e2e_launch "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute

# Daily bonus: due on a fresh profile, OK below the panel.
e2e_expect bonus 400 136 "$pack/bonus/button-ok.png"
e2e_click 400 136 0.5

# Main menu: the play button in the middle.
e2e_expect menu 400 213 "$pack/mainscene/button-play.png"
e2e_click 400 213 0.6

# Bet limit: the start button at the bottom centre (its edge, clear of the caption).
e2e_expect betlimit 320 60 "$pack/buttons/button.png" 0.1 0.5
