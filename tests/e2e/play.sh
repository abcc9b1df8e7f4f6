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

# Daily bonus, the guided hand's offer, then the main menu's play button.
e2e_to_menu "$pack"
e2e_click 400 213 0.6

# Bet limit: the start button at the bottom centre (its edge, clear of the caption).
e2e_expect betlimit 400 60 "$pack/buttons/button.png" 0.1 0.5
e2e_click 400 60 1.0

# The table. Seat 3's buttons stand at 0.3 and 0.7 of the width (play on the left by
# default), at 0.315 of the height; the continue button rises to the middle.
play_x=240; pass_x=560; button_y=151
# Each button is known by its colour at both ends and near its top.
edges="0.05 0.5 0.95 0.5 0.12 0.3"
is_continue() { e2e_sees 400 240 "$pack/playscene/continue_button.png" $edges; }
is_play_lit() { e2e_sees $play_x $button_y "$pack/buttons/button_play_normal.png" $edges; }
is_play_grey() { e2e_sees $play_x $button_y "$pack/buttons/button_play_disable.png" $edges; }
is_pass_shown() { e2e_sees $pass_x $button_y "$pack/buttons/button_pass_normal.png" $edges; }

# Card j of n in the hand: the cards are spaced by min(card width, 0.9 W / n) around
# the centre; a tap near a card's left edge takes that card.
card_w=72
card_x() {
    awk -v j="$1" -v n="$2" -v cw=$card_w 'BEGIN {
        d = cw; if (720 / n < d) d = 720 / n
        x0 = 400 - d * int(n / 2); if (n % 2 == 0) x0 += d / 2
        print x0 + j * d - cw / 2 + 3 }'
}

# play_lights_up N: the play button turns green within N tenths of a second.
play_lights_up() {
    local i
    for ((i = 0; i < 2 * $1; i++)); do
        e2e_step hand-select
        is_play_lit && return 0
        sleep 0.05
    done
    return 1
}

# One whole hand by clicks: on its turn (as the game reports it) seat 3 plays the
# lowest single that the play button accepts, else passes. A play the game does not
# take, or a pass that does not end the turn, fails the run. A move is known taken by
# the count of his moves: `turn` may be "human" again before the script looks, when
# the others have passed and the table comes back to him.
play_hand() {
    local n plays=0 passes=0 j played turn cards moves
    while :; do
        turn=$(e2e_wait_state turn "human over" 300)
        [ "$turn" = over ] && break
        moves=$(e2e_state human_moves)
        cards=$(e2e_state cards)
        n=$cards
        played=0
        # Leading, the lowest card is always a play: give a slow frame time to show it.
        # Answering, a card that does not answer leaves the button grey.
        looks=1
        [ "$(e2e_state answering)" = 1 ] || looks=10
        for ((j = 0; j < n; j++)); do
            e2e_click "$(card_x $j $n)" 30 0.1
            if play_lights_up $looks; then
                e2e_click $play_x $button_y 0.1
                e2e_wait_change human_moves "$moves" 10 >/dev/null
                [ "$(e2e_state cards)" -eq $((cards - 1)) ] ||
                    e2e_fail "the play of card $j was not taken: $(e2e_state cards) cards left of $cards"
                plays=$((plays + 1)); played=1
                break
            fi
            e2e_click "$(card_x $j $n)" 30 0.1
        done
        if [ $played -eq 0 ]; then
            [ "$(e2e_state answering)" = 1 ] || e2e_fail "leading, no single lit the play button"
            e2e_step hand-pass
            is_pass_shown || e2e_fail "answering, no pass button"
            e2e_click $pass_x $button_y 0.1
            e2e_wait_change human_moves "$moves" 10 >/dev/null
            passes=$((passes + 1))
        fi
    done
    e2e_expect hand-over 400 240 "$pack/playscene/continue_button.png" $edges
    e2e_log "hand over: seat 3 played $plays cards and passed $passes times"
    E2E_PLAYS=$((${E2E_PLAYS:-0} + plays))
}

# One whole hand by the keyboard only: leading, the focus goes to the lowest card
# (always a lead) and Space takes it; answering, H asks for a hint and Enter plays
# it, or P passes when the hint finds nothing. A hint that finds nothing where the
# hand can answer, or whose choice the play button refuses, fails the run.
play_hand_by_keys() {
    local plays=0 passes=0 i turn cards hints hint moves
    while :; do
        turn=$(e2e_wait_state turn "human over" 300)
        [ "$turn" = over ] && break
        moves=$(e2e_state human_moves)
        cards=$(e2e_state cards)
        if [ "$(e2e_state answering)" = 1 ]; then
            hints=$(e2e_state hints)
            e2e_key h 0.1
            e2e_wait_change hints "$hints" 10 >/dev/null
            hint=$(e2e_state hint)
            if [ "$hint" = none ]; then
                [ "$(e2e_state beatable)" = 0 ] ||
                    e2e_fail "the hint found nothing, but the hand can beat the table"
                e2e_key p 0.1
                e2e_wait_change human_moves "$moves" 10 >/dev/null
                passes=$((passes + 1))
            else
                play_lights_up 10 || e2e_fail "the hint chose $hint, but the play button stayed grey"
                e2e_key Return 0.1
                e2e_wait_change human_moves "$moves" 10 >/dev/null
                [ "$(e2e_state cards)" -lt "$cards" ] || e2e_fail "the hint's play $hint was not taken"
                plays=$((plays + 1))
            fi
        else
            for ((i = 0; i < 13; i++)); do e2e_key Left 0.02; done
            e2e_key space 0.1
            play_lights_up 10 || e2e_fail "the lowest card does not lead"
            e2e_key Return 0.1
            e2e_wait_change human_moves "$moves" 10 >/dev/null
            [ "$(e2e_state cards)" -lt "$cards" ] || e2e_fail "the lead was not taken"
            plays=$((plays + 1))
        fi
    done
    e2e_expect keys-hand-over 400 240 "$pack/playscene/continue_button.png" $edges
    e2e_log "keyboard hand over: seat 3 played $plays times and passed $passes times"
    E2E_KEY_PLAYS=$plays
}

play_hand
e2e_shot hand-end

# Statistics, below the turn-back button once the hand is over.
e2e_click 26 394 0.8
e2e_expect_title statistics "$pack/statistic/title.png"
e2e_key Escape 0.8
e2e_expect statistics-closed 400 240 "$pack/playscene/continue_button.png" $edges

# Continue deals the next hand; the back key leaves while the deal runs.
e2e_click 400 240 0.8
e2e_step next-deal
is_continue && e2e_fail "continue did not start the next deal"
e2e_key Escape 1.0
e2e_expect menu-again 400 213 "$pack/mainscene/button-play.png"

# Every screen of the menu, each closed by the back key: the bottom bar's slots are
# 1.25 times the slot picture wide, counted from the right edge.
slot=$(e2e_picture_size "$pack/mainscene/button-ch.chip.png"); slot=$(( ${slot% *} * 5 / 4 ))
bar_y=$(e2e_picture_size "$pack/mainscene/button-ch.chip.png"); bar_y=$(( ${bar_y#* } / 2 ))
slot_x() { awk -v i="$1" -v s="$slot" 'BEGIN { print 800 - i * s }'; }
visit() {
    e2e_click "$(slot_x "$1")" $bar_y 1.0
    e2e_expect_title "$2" "$3"
    e2e_key Escape 1.0
    e2e_expect "$2-closed" 400 213 "$pack/mainscene/button-play.png"
}
visit 3.5 characters "$pack/characterscene/character-title.png"
visit 2.5 assets "$pack/assetsscene/assets-title.png"
visit 0.5 freechips "$pack/freechipscene/freechip-title.png"

# The leaderboard panel opens just above its button and closes again.
bxh=$(e2e_picture_size "$pack/mainscene/background-bxh.png")
bxh_y=$(awk -v b="${bxh#* }" -v y=$bar_y 'BEGIN { print 2 * y + b / 2 }')
e2e_click "$(slot_x 1.5)" $bar_y 0.8
e2e_expect leaderboards "$(slot_x 1.5)" "$bxh_y" "$pack/mainscene/background-bxh.png" 0.03 0.5
e2e_click "$(slot_x 1.5)" $bar_y 0.8

# Options: the more button's panel, its top row.
more=$(e2e_picture_size "$pack/more/more-button.png")
top=$(e2e_picture_size "$pack/more/begin-button-background.png")
row=$(e2e_picture_size "$pack/more/button-background.png")
settings_y=$(awk -v m="${more#* }" -v t="${top#* }" -v r="${row#* }" \
    'BEGIN { print 480 - m - t / 2 }')
settings_x=$(awk -v w="${top% *}" 'BEGIN { print 800 - w / 2 }')
e2e_click $((800 - ${more% *} / 2)) $((480 - ${more#* } / 2)) 0.8
e2e_click "$settings_x" "$settings_y" 1.0
e2e_expect_title options "$pack/options/options-title.png"
e2e_key Escape 1.0
e2e_expect options-closed 400 213 "$pack/mainscene/button-play.png"

# Quit as a player does: the window's close button.
"$build/quorvel-e2e-close" "$E2E_WIN" || e2e_fail "could not ask the window to close"
e2e_end

# The profile on disk: one whole hand counted, the bonus taken, no penalty pending,
# the chips moved by the hand in whole bet units.
profile="$data/settings.json"
[ -f "$profile" ] || e2e_fail "no profile at $profile"
value() { grep -o "\"$1\":[^,}]*" "$profile" | head -n 1 | cut -d: -f2; }
[ "$(value total_hands)" = 1 ] || e2e_fail "total_hands is $(value total_hands), expected 1"
wins=$(value total_wins)
[ "$wins" = 0 ] || [ "$wins" = 1 ] || e2e_fail "total_wins is $wins"
[ "$(value cheat_chips)" = 0 ] || e2e_fail "cheat_chips is $(value cheat_chips), expected 0"
[ "$(value number_of_player)" = 4 ] || e2e_fail "number_of_player is $(value number_of_player)"
awk -v t="$(value last_bonus_time)" 'BEGIN { exit !(t > 0) }' || e2e_fail "the bonus time was not stored"
chips=$(value total_chips_float)
awk -v c="$chips" 'BEGIN { d = c - 101000; exit !(d != 0 && d % 1000 == 0) }' \
    || e2e_fail "total_chips_float is $chips: not 101000 plus a non-zero number of bet units"
e2e_log "profile: hands 1, wins $wins, chips $chips"

# A hand left by closing the window costs its stake, two bet limits, at the next start.
e2e_launch "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute
e2e_expect bonus-countdown 400 136 "$pack/bonus/button-ok.png"
e2e_click 400 136 0.5
e2e_expect menu-third 400 213 "$pack/mainscene/button-play.png"
e2e_click 400 213 0.6
e2e_expect betlimit-again 400 60 "$pack/buttons/button.png" 0.1 0.5
e2e_click 400 60 1.0
# A hand the opponents win before seat 3 gets to play proves little: then the next.
for ((hand = 0; hand < 3; hand++)); do
    play_hand_by_keys
    e2e_shot keys-hand-end
    [ "$E2E_KEY_PLAYS" -gt 0 ] && break
    e2e_key Return 0.5
    e2e_wait_change turn over 60 >/dev/null
done
[ "$E2E_KEY_PLAYS" -gt 0 ] || e2e_fail "three keyboard hands without one play"
# Enter deals the next hand; closed in the middle of it, the window asks first, and
# Enter answers that the player leaves.
e2e_key Return 0.5
e2e_step keys-next-deal
is_continue && e2e_fail "Enter did not start the next deal"
e2e_wait_state turn human 60 >/dev/null
e2e_shot left-mid-hand
"$build/quorvel-e2e-close" "$E2E_WIN" || e2e_fail "could not ask the window to close"
e2e_sleep 1
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game closed in a hand without asking"
e2e_shot close-question
e2e_key Return 0.5
e2e_end
stake=$(value cheat_chips)
before=$(value total_chips_float)
[ "$stake" -gt 0 ] || e2e_fail "no stake pending after leaving a hand"
e2e_launch "$build/quorvel" --window 800x480 --tier small --data-dir "$data" --mute
e2e_wait_state screen MainLayer 20 >/dev/null
e2e_shot penalty
"$build/quorvel-e2e-close" "$E2E_WIN" || e2e_fail "could not ask the window to close"
e2e_end
[ "$(value cheat_chips)" = 0 ] || e2e_fail "the stake was not charged at the next start"
after=$(value total_chips_float)
awk -v a="$after" -v b="$before" -v s="$stake" 'BEGIN { exit !(a == b - s) }' \
    || e2e_fail "chips after the penalty are $after, expected $before - $stake"
e2e_log "left a hand: stake $stake charged at the next start, chips $after"
e2e_log "passed; screenshots in $E2E_SHOTS"
