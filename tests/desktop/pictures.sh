# shellcheck shell=bash
# Sourced after xvfb.sh by the tests that look at the game's window.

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

# The settings popup's paper is light; the dimmed game beneath it is not.
settings_shown() {
    local red green blue
    IFS=, read -r red green blue <<<"$(pixel 240 460)"
    ((red > 200 && green > 200 && blue > 180))
}

# Opens the settings from their icon, and waits until the popup has settled.
open_settings() {
    click 57 30
    wait_for "the settings" settings_shown
    sleep 1
}

# Saves a part of the window as $scratch/<name>.png.
snap() {
    import -window "$window" -crop "$2" +repage "$scratch/$1.png"
}

same() {
    [[ $(compare -metric AE "$scratch/$1.png" "$scratch/$2.png" null: 2>&1) == 0 ]]
}

# snap_settled <name> <crop> [<seconds>]: saves the part once it has stopped changing for that long.
snap_settled() {
    snap "$1-before" "$2"
    sleep "${3:-1}"
    snap "$1" "$2"
    same "$1-before" "$1"
}
