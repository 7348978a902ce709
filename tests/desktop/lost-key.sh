#!/usr/bin/env bash
# Deletes the save's key between two runs. The next start sets the save aside and keeps nothing of
# its run, the one after it plays as a new player, and the start after that finds what it played.
# Usage: lost-key.sh <executable> <save reader>

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

readonly GAME=$1 READER=$2
readonly SAVES=$XDG_DATA_HOME/tidewell

# Prints what the save holds; what was set aside is left out, which the reader would take amiss.
read_save() {
    local view=$scratch/view said
    rm -rf "$view"
    mkdir "$view"
    cp "$SAVES"/key "$SAVES"/*.item "$view" 2>/dev/null || true
    said=$("$READER" "$view") || fail "the save cannot be read: $said"
    echo "$said"
}

# value_of <name> <what read_save printed>
value_of() {
    local values
    read -ra values <<<"$2"
    for ((at = 0; at < ${#values[@]}; at += 2)); do
        [[ ${values[at]} != "$1" ]] || echo "${values[at + 1]}"
    done
}

# play <taps>: starts the game, taps the fish, a frame apart so that each counts, and quits.
play() {
    launch "$GAME"
    wait_for "the scene" scene_shown
    for ((tap = 0; tap < $1; ++tap)); do
        click 240 360
        sleep 0.03
    done
    terminate
}

play 9
first=$(read_save)
(($(value_of tap_total "$first") > 0)) || fail "the first run saved no taps: $first"

rm "$SAVES/key"
play 3
[[ ! -e $SAVES/save3.item && -e $SAVES/save3.item.aside-1 ]] ||
    fail "the save of a lost key was not set aside: $(ls "$SAVES")"
[[ $(read_save) == missing ]] || fail "the run after the key was lost kept its play"

play 4
played=$(read_save)
taps=$(value_of tap_total "$played")
[[ $(value_of get_count "$played") == 0 && $taps -le 4 ]] || fail "the new player was not new: $played"
((taps > 0)) || fail "the new player's taps were not saved: $played"

launch "$GAME"
wait_for "the scene" scene_shown
terminate
found=$(read_save)
[[ $(value_of get_count "$found") == 1 &&
    $(value_of tap_total "$found") == "$taps" ]] ||
    fail "the start after did not find what was played: $found, after $played"
echo "before the key was lost: $first; new player: $played; found: $found"
