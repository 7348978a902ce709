#!/usr/bin/env bash
# Kills the game with SIGKILL at moments chosen from a fixed seed, again and again, and starts it
# again on what it left: in turn while it is starting, right after taps, and as a save is being
# written. Each start must come up playing, no record may be set aside as damaged, and the saved
# totals must never go back. Usage: kills.sh <executable> <save reader> [<kills>]

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

readonly GAME=$1 READER=$2 KILLS=${3:-9}
readonly SAVES=$XDG_DATA_HOME/tidewell
RANDOM=7411

kills_at_launch=0
kills_after_taps=0
kills_at_save=0
drafts_left=0
last_totals=

# Prints what the save holds, or fails when it is damaged or set aside.
read_save() {
    local said
    said=$("$READER" "$SAVES") || fail "after kill $round: $said"
    echo "$said"
}

# The totals of the save now are none below those of the save before.
check_totals() {
    local now before name value
    now=$(read_save)
    [[ $now != missing ]] || { [[ -z $last_totals ]] || fail "after kill $round the save is gone"; }
    if [[ -n $last_totals && $now != missing ]]; then
        read -ra before <<<"$last_totals"
        read -ra values <<<"$now"
        for ((at = 0; at < ${#values[@]}; at += 2)); do
            name=${values[at]} value=${values[at + 1]}
            # Both are written by the same formatter, so a number compares as a number.
            awk -v now="$value" -v was="${before[at + 1]}" 'BEGIN { exit !(now + 0 >= was + 0) }' ||
                fail "after kill $round, $name went back from ${before[at + 1]} to $value"
        done
    fi
    [[ $now == missing ]] || last_totals=$now
}

tap_total() {
    read -ra values <<<"${last_totals:-tap_total -1}"
    for ((at = 0; at < ${#values[@]}; at += 2)); do
        [[ ${values[at]} != tap_total ]] || echo "${values[at + 1]}"
    done
}

# SIGKILL, and the game must have been running until then.
kill_now() {
    local code=0
    has_ended && fail "the game ended by itself before kill $round"
    kill -KILL "$app_pid"
    # Quietly: the shell would report the kill of its job.
    { wait "$app_pid"; } 2>/dev/null || code=$?
    app_pid=
    ((code == 137)) || fail "kill $round: exit code $code, not that of SIGKILL"
}

start_playing() {
    launch "$GAME"
    wait_for "the scene after kill $((round - 1))" scene_shown
}

# A frame apart, so that each counts.
tap_fish() {
    local taps=$1
    for ((tap = 0; tap < taps; ++tap)); do
        click 240 360
        sleep 0.03
    done
}

# catch_a_save <seconds> <whole>: waits, without a pause, until a save begins (or, with <whole> 1,
# until it is in place); false after the time.
catch_a_save() {
    local deadline=$((SECONDS + $1)) item=$SAVES/save3.item
    touch "$scratch/since"
    while ((SECONDS < deadline)); do
        # A kill may have left a draft behind, so only a new one counts.
        if [[ $item -nt $scratch/since ]] || { (($2 == 0)) && [[ $item.draft -nt $scratch/since ]]; }; then
            return 0
        fi
    done
    return 1
}

for ((round = 1; round <= KILLS; ++round)); do
    case $((round % 3)) in
    0)
        # Within the first second: before, during or after the record is loaded.
        launch "$GAME"
        sleep "0.$((RANDOM % 10))"
        kill_now
        ((++kills_at_launch))
        ;;
    1)
        start_playing
        tap_fish $((1 + RANDOM % 12))
        sleep "0.$((RANDOM % 3))"
        kill_now
        ((++kills_after_taps))
        ;;
    2)
        # A catch, then its gold: the save follows two seconds after the last coin arrives.
        start_playing
        tap_fish 30
        whole=$((RANDOM % 2))
        if catch_a_save 15 "$whole"; then
            kill_now
            [[ ! $SAVES/save3.item.draft -nt $scratch/since ]] || ((++drafts_left))
            ((++kills_at_save))
        else
            kill_now
            ((++kills_after_taps))
        fi
        ;;
    esac
    check_totals
done

# The taps of a last, quiet run reach the save: saving still works after all those kills.
taps_before=$(tap_total)
start_playing
tap_fish 5
terminate
check_totals
awk -v now="$(tap_total)" -v was="$taps_before" 'BEGIN { exit !(now > was) }' ||
    fail "the taps of the last run were not saved"
echo "kills: $KILLS; at launch $kills_at_launch, after taps $kills_after_taps," \
    "at a save $kills_at_save (a draft left $drafts_left times); last save: $last_totals"
