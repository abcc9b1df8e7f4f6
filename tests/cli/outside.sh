#!/usr/bin/env bash
# The real program against a hostile outside: no display, no sound card, a
# bad command line, a data folder that cannot be written, a file size limit.
# Each case wants its one line on standard error and a telling exit status.
#   tests/cli/outside.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
game="$build/quorvel"
work=$(mktemp -d /tmp/quorvel-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0 passes=0

# run NAME WANT_STATUS WANT_LINES PATTERN -- COMMAND...: stderr must have exactly
# WANT_LINES lines, one of them matching PATTERN (when WANT_LINES > 0).
run() {
    local name=$1 want_status=$2 want_lines=$3 pattern=$4
    shift 5
    local status lines
    # Through a pipe: a file size limit must not touch what the case prints.
    "$@" 2>&1 >/dev/null | cat >"$work/err"
    status=${PIPESTATUS[0]}
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne "$want_status" ] || [ "$lines" -ne "$want_lines" ] ||
        { [ "$want_lines" -gt 0 ] && ! grep -q -- "$pattern" "$work/err"; }; then
        echo "FAIL $name: status $status (want $want_status), $lines lines (want $want_lines):"
        sed 's/^/    /' "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
        passes=$((passes + 1))
    fi
}

headless=(--headless --frames 90 --mute)

run "no display" 1 1 "no display available" -- \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/a"
run "option taken as the folder" 2 1 "needs a value before --headless" -- \
    "$game" --data-dir --headless
for target in /dev/null "$work/plain"; do
    : >"$work/plain"
    run "data folder at $target" 1 1 "cannot save the profile.*Not a directory" -- \
        "$game" "${headless[@]}" --data-dir "$target"
done
rm -rf "$work/limited"
run "file size limit" 1 1 "cannot save the profile.*File too large" -- \
    bash -c 'ulimit -f 0 && exec "$@"' limit "$game" "${headless[@]}" --data-dir "$work/limited"
if [ -e "$work/limited/settings.json.tmp" ]; then
    echo "FAIL file size limit: a temporary file was left behind"
    failures=$((failures + 1))
fi
# The daily bonus's sound opens the device within the frames; a configuration
# that is not there makes the sound library fail (and talk) on any machine.
if ldconfig -p 2>/dev/null | grep -q 'libasound\.so\.2'; then
    run "no sound card" 0 1 "^audio: no audio device" -- \
        env SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/no-alsa.conf" \
        "$game" --headless --frames 90 --data-dir "$work/sound"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
