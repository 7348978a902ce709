#!/usr/bin/env bash
# Plays the prototype with a real mouse in a real window. Usage: prototype.sh <executable>

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

games_started() {
    times_logged "Game starts! Mode: classic"
}

games_ended() {
    times_logged "Game Over! Score: 100"
}

press_start() {
    click 240 620
    (($(games_started) > $(games_ended)))
}

# The sprite makes the same sound as the fish. If a stray click has hit it, this starts over.
squash_fish() {
    if [[ $(games_ended) != "${ended:-}" ]]; then
        ended=$(games_ended)
        wait_for "Start to begin a game" press_start
        listen
    fi
    click 50 150
    made_sound && (($(games_ended) == ended))
}

# The sprite drifts at random, so this clicks all over the water between the fish and the button.
hunt_sprite() {
    local spots=() x y
    for y in 300 360 420 480 540; do
        for x in 120 180 240 300 360; do
            spots+=("$x" "$y")
        done
    done
    click "${spots[@]}"
    (($(games_ended) > ended))
}

launch "$1"
wait_for "the fish to click" squash_fish
wait_for "the sprite to end the game" hunt_sprite
wait_for "the menu to be back" press_start
terminate
