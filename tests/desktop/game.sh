#!/usr/bin/env bash
# Plays the game with a real mouse in a real window: it catches fish, quits, starts again and looks
# for what it caught. Usage: game.sh <executable>

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

# In the window's pixels, which are the stage's: the gold counter and the count of the stage's fish.
readonly GOLD=70x34+195+44
readonly FISH_COUNT=85x34+345+62

# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

# The coins of a catch arrive within a second of each other, so a count has settled after two. A
# critical tap shakes the whole scene for a moment, so a count is read only once it holds still.

start_game() {
    launch "$1"
    wait_for "the scene" scene_shown
}

fish_caught() {
    click 240 360 240 360 240 360 240 360 240 360
    snap_settled fish "$FISH_COUNT" 1 && ! same fish fresh_fish
}

# A coin lies still for 3 s before it flies to the counter, unless a tap took it at once: only a
# count that has held for longer has every coin of the catch.
gold_collected() {
    snap_settled caught_gold "$GOLD" 4 && ! same caught_gold fresh_gold
}

start_game "$1"
wait_for "the counters to settle" snap_settled fresh_gold "$GOLD" 2
wait_for "the counters to settle" snap_settled fresh_fish "$FISH_COUNT" 2
wait_for "a fish to be caught" fish_caught
wait_for "its gold to reach the counter" gold_collected
wait_for "the counters to settle" snap_settled caught_fish "$FISH_COUNT" 2
terminate

start_game "$1"
wait_for "the counters to settle" snap_settled restored_gold "$GOLD" 2
wait_for "the counters to settle" snap_settled restored_fish "$FISH_COUNT" 2
same restored_gold caught_gold || fail "the gold is not what it was before the quit"
same restored_fish caught_fish || fail "the stage's count is not what it was before the quit"
terminate
