#!/usr/bin/env bash
# Plays the prototype with a real mouse in a real window. Usage: prototype.sh <executable>

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

press_start() {
    click 240 620
    logged "Game starts! Mode: classic" "$1"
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
    logged "Game Over! Score: 100" "$1"
}

# A late click on Start may hit the sprite and bring the menu back, so this starts again if need be.
squash_fish() {
    (($(grep -c "Game starts" "$log") > $(grep -c "Game Over" "$log"))) || click 240 620
    click 50 150
    made_sound
}

launch "$1"
wait_for "Start to begin a game" press_start 1
wait_for "the fish to click" squash_fish
wait_for "the sprite to end the game" hunt_sprite 1
wait_for "the menu to be back" press_start 2
terminate
