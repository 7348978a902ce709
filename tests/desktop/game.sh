#!/usr/bin/env bash
# Plays the game with a real mouse in a real window: it catches fish, quits, starts again and looks
# for what it caught. Usage: game.sh <executable>

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

# In the window's pixels, which are the stage's: the gold counter and the count of the stage's fish.
readonly GOLD=70x34+195+44
readonly FISH_COUNT=85x34+345+62

# Prints the colour of a pixel of the window as "r,g,b".
pixel() {
    import -window "$window" -crop "1x1+$1+$2" +repage -depth 8 txt:- |
        sed -n 's/.*srgb(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}

# The preloader is black; the sky of the scene is blue.
scene_shown() {
    local red blue
    IFS=, read -r red _ blue <<<"$(pixel 460 40)"
    ((blue > 150 && red < 150))
}

# Saves a part of the window as $scratch/<name>.png.
snap() {
    import -window "$window" -crop "$2" +repage "$scratch/$1.png"
}

same() {
    [[ $(compare -metric AE "$scratch/$1.png" "$scratch/$2.png" null: 2>&1) == 0 ]]
}

# Once the picture has stopped changing: the coins of a catch arrive within a second of each other.
snap_settled() {
    snap "$1-before" "$2"
    sleep 2
    snap "$1" "$2"
    same "$1-before" "$1"
}

start_game() {
    launch "$1"
    wait_for "the scene" scene_shown
}

fish_caught() {
    click 240 360 240 360 240 360 240 360 240 360
    snap fish "$FISH_COUNT"
    ! same fish fresh_fish
}

# A coin lies still for a while before it flies to the counter.
gold_collected() {
    snap_settled caught_gold "$GOLD" && ! same caught_gold fresh_gold
}

start_game "$1"
wait_for "the counters to settle" snap_settled fresh_gold "$GOLD"
wait_for "the counters to settle" snap_settled fresh_fish "$FISH_COUNT"
wait_for "a fish to be caught" fish_caught
wait_for "its gold to reach the counter" gold_collected
wait_for "the counters to settle" snap_settled caught_fish "$FISH_COUNT"
terminate

start_game "$1"
wait_for "the counters to settle" snap_settled restored_gold "$GOLD"
wait_for "the counters to settle" snap_settled restored_fish "$FISH_COUNT"
same restored_gold caught_gold || fail "the gold is not what it was before the quit"
same restored_fish caught_fish || fail "the stage's count is not what it was before the quit"
terminate
