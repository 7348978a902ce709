# shellcheck shell=bash
# Sourced by the tests that run an application in a real window. It starts an X server of its own,
# 900 high so that the window is 480 x 800, and cleans up when the test ends.
#
#   copy_application <executable>   copies its folder to $scratch/app, to be spoilt there
#   launch <executable>             starts it; sets $window, and sends its output to $log
#   wait_for <what> <command>...    repeats the command until it succeeds, or fails the test
#   prints <text> <command>...      whether the command prints that text, asked anew each time
#   click <x> <y> [<x> <y>]...      in the window's pixels
#   times_logged <text>             prints how often the application has written that
#   listen                          waits for silence, and forgets all that was played before
#   made_sound                      whether it has played anything since
#   terminate                       sends SIGTERM and expects exit code 0

set -euo pipefail

readonly PATIENCE_SECONDS=90

scratch=$(mktemp -d)
log=$scratch/log
touch "$log"
app_pid=
xvfb_pid=
heard_bytes=0

clean_up() {
    [[ -z $app_pid ]] || kill -KILL "$app_pid" 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    wait
    rm -rf "$scratch"
}
trap clean_up EXIT

fail() {
    echo "FAILED: $1" >&2
    cat "$log" >&2
    exit 1
}

has_ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}

prints() {
    [[ $("${@:2}") == "$1" ]]
}

wait_for() {
    local what=$1 deadline=$((SECONDS + PATIENCE_SECONDS))
    shift
    until "$@"; do
        if [[ -n $app_pid ]] && has_ended; then
            "$@" || fail "the application ended while waiting for $what"
            return
        fi
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.05
    done
}

find_window() {
    window=$(xdotool search --onlyvisible --name Tidewell 2>/dev/null)
}

copy_application() {
    mkdir "$scratch/app"
    cp "$1" "$scratch/app/"
    for folder in audio data fonts preloader textures; do
        cp -r "$(dirname "$1")/$folder" "$scratch/app/"
    done
}

launch() {
    "$@" >>"$log" 2>&1 &
    app_pid=$!
    wait_for "the window" find_window
}

click() {
    local steps=()
    while (($# > 0)); do
        steps+=(mousemove --window "$window" "$1" "$2" mousedown 1 mouseup 1)
        shift 2
    done
    xdotool "${steps[@]}"
}

times_logged() {
    grep -cF -- "$1" "$log" || true
}

# Takes the part of the recording to look at, as tail's byte count.
is_silent() {
    [[ ! -f $SDL_DISKAUDIOFILE ]] || (($(tail -c "$1" "$SDL_DISKAUDIOFILE" | tr -d '\0' | wc -c) == 0))
}

listen() {
    wait_for "silence" is_silent 65536
    heard_bytes=$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)
}

made_sound() {
    ! is_silent "+$((heard_bytes + 1))"
}

terminate() {
    local code=0
    kill -TERM "$app_pid"
    wait_for "the exit" has_ended
    wait "$app_pid" || code=$?
    app_pid=
    ((code == 0)) || fail "exit code $code"
}

# Without -noreset the server would restart whenever xdotool, as its only client, leaves.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$scratch/display" 2>>"$log" &
xvfb_pid=$!
wait_for "the X server" test -s "$scratch/display"

DISPLAY=:$(<"$scratch/display")
export DISPLAY SDL_VIDEODRIVER=x11 XDG_DATA_HOME=$scratch/data
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$scratch/sound.raw
# SDL, D-Bus and the unloaded GL driver keep memory to the end. The other tests look for our leaks.
export ASAN_OPTIONS=detect_leaks=0
