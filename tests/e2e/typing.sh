#!/usr/bin/env bash
# End-to-end: a Vietnamese name typed on a Vietnamese keyboard into the options
# screen's name field, dead keys (tones) and the layout's own letters included, as a
# player's real key presses reach the game through the X server.
#   tests/e2e/typing.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
. "$here/lib.sh"

pack="$build/assets/small"
E2E_SHOTS=$(mktemp -d /tmp/quorvel-typing.XXXXXX)
data="$E2E_SHOTS/data"
trap e2e_stop EXIT
# Never the shared server: its keyboard layout changes here.
unset QUORVEL_E2E_DISPLAY
e2e_start_x

# Vietnamese (US): tones are dead keys on ' . / `, the letters ă đ ê ô ơ ư on level 3.
setxkbmap -layout vn -variant us || e2e_fail "no Vietnamese keyboard layout"
# The player's locale; no input-method server named, no desktop service to speak to.
export LC_ALL=C.UTF-8
unset XMODIFIERS SDL_IM_MODULE IBUS_ADDRESS
export XDG_CONFIG_HOME="$E2E_SHOTS/config"

e2e_launch "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute
e2e_to_menu "$pack"

# The options: the more button's panel, its top row.
more=$(e2e_picture_size "$pack/more/more-button.png")
top=$(e2e_picture_size "$pack/more/begin-button-background.png")
settings_y=$(awk -v m="${more#* }" -v t="${top#* }" 'BEGIN { print 480 - m - t / 2 }')
settings_x=$(awk -v w="${top% *}" 'BEGIN { print 800 - w / 2 }')
e2e_click $((800 - ${more% *} / 2)) $((480 - ${more#* } / 2)) 0.8
e2e_click "$settings_x" "$settings_y" 1.0
e2e_expect_title options "$pack/options/options-title.png"

# The name field, at 0.4 of the width and 0.7 of the height. The keys go where the
# pointer is (no window manager gives focus), as the X server's own key presses.
e2e_click 320 336 0.5
key() { xdotool key --delay 40 "$@"; e2e_sleep 0.2; }
# Đặng Hà: Shift+AltGr+d, the dot below (the layout's dead key) then AltGr+s (ă), n,
# g, space, H, the grave (dead) then a; the field's eight characters hold it whole.
key shift+ISO_Level3_Shift+d dead_belowdot ISO_Level3_Shift+s n g space shift+h dead_grave a \
    Return
e2e_key Escape 1.0
e2e_expect options-closed 400 213 "$pack/mainscene/button-play.png"
"$build/quorvel-e2e-close" "$E2E_WIN" || e2e_fail "could not ask the window to close"
# A window closing is no window to take a picture of (the grab would wait for it).
E2E_WIN=
e2e_end

profile="$data/settings.json"
name=$(grep -o '"bluetooth_displayname":"[^"]*"' "$profile" | cut -d'"' -f4 || true)
[ "$name" = "Đặng Hà" ] || e2e_fail "the name field kept '$name', expected 'Đặng Hà'"
e2e_log "passed: '$name' typed with dead keys; screenshots in $E2E_SHOTS"
