#!/usr/bin/env bash
# The game in a copy of its folder without the catalogue, in a real window: it stops with one line
# that says why and a code other than 0, and leaves the save of an earlier run as it was.
# Usage: missing-catalogue.sh <executable>

here=$(dirname "$0")
# shellcheck source=tests/desktop/xvfb.sh
source "$here/../desktop/xvfb.sh"
# shellcheck source=tests/desktop/pictures.sh
source "$here/../desktop/pictures.sh"

readonly EXPECTED="Tidewell: data/game_data.xml is missing or damaged; the save is untouched"

copy_application "$1"
app=$scratch/app

# A player who has caught a little, and quit.
launch "$app/tidewell"
wait_for "the scene" scene_shown
click 240 360 240 360 240 360 240 360 240 360
terminate

save=$XDG_DATA_HOME/tidewell
[[ -s $save/save3.item ]] || fail "the first run left no record"
fingerprint() {
    (cd "$save" && stat -c '%n %s %a' -- * && sha256sum -- *)
}
before=$(fingerprint)

rm "$app/data/game_data.xml"
: >"$log"
code=0
# Without the disk driver's notice on standard error.
SDL_AUDIODRIVER=dummy timeout 60 "$app/tidewell" >"$log" 2>&1 || code=$?
((code != 0 && code != 124)) || fail "exit code $code without the catalogue"
[[ $(<"$log") == "$EXPECTED" ]] || fail "the output is not the one line \"$EXPECTED\""
[[ $(fingerprint) == "$before" ]] || fail "the save was changed"
