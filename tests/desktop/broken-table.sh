#!/usr/bin/env bash
# A returning player on a device that shows no network address, with a language table cut in half:
# the table is reported at every start, before the record is loaded, and the player keeps the id
# that the first start was given. The server, which knows such a device by nothing, must never be
# asked for an id beside the start's own. Usage: broken-table.sh <game> <server> <the server's
# address, as the game has it>
#
# Both run in a network of their own that holds the loopback alone.

set -euo pipefail

readonly SKIPPED=77

if [[ ${TIDEWELL_OWN_NETWORK:-} != 1 ]]; then
    if [[ ! $3 =~ ^(localhost|127\.[0-9.]+)(:[0-9]+)?$ ]]; then
        echo "SKIPPED: the game was built for a server at $3, not on this machine"
        exit "$SKIPPED"
    fi
    if ! unshare --map-root-user --net --mount true 2>/dev/null; then
        echo "SKIPPED: this machine gives no network namespace of its own"
        exit "$SKIPPED"
    fi
    TIDEWELL_OWN_NETWORK=1 exec unshare --map-root-user --net --mount "$0" "$@"
fi

# sysfs is mounted anew to show this network's adapters, the loopback alone, and not the machine's.
ip link set lo up
mount -t sysfs sysfs /sys

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

readonly SERVER=$2
ADDRESS=$3
[[ $ADDRESS == *:* ]] || ADDRESS+=:80
readonly ADDRESS
readonly DATABASE=$scratch/server.db
server_pid=
trap '[[ -z $server_pid ]] || kill "$server_pid" 2>/dev/null || true; clean_up' EXIT

sql() {
    sqlite3 -batch -bail "$DATABASE" "$@"
}

# A copy of the application folder, whose table can be spoilt.
app=$scratch/app
mkdir "$app"
cp "$1" "$app/"
for folder in audio data fonts preloader textures; do
    cp -r "$(dirname "$1")/$folder" "$app/"
done

exec {output}< <(exec "$SERVER" --database "$DATABASE" --listen "$ADDRESS" 2>>"$log")
server_pid=$!
read -r -t 10 -u "$output" _ || fail "the server has not started"
exec {output}<&-

table_reports() {
    sql "SELECT count(*) FROM reports WHERE kind = 'e' AND detail = 'Language::parseI18n'"
}

# The record that the game sent at its start, which holds the number of loads.
loads_sent() {
    sql "SELECT max(CAST(json_extract(record, '$.get_count') AS INTEGER)) FROM players"
}

# play <loads before this one>: starts the game, taps the fish and quits once the start's record is
# in, and its save written.
play() {
    launch "$app/tidewell"
    wait_for "the scene" scene_shown
    wait_for "the record of load $1" prints "$1" loads_sent
    click 240 360 240 360 240 360
    sleep 3
    terminate
}

play 0
[[ $(sql "SELECT count(*) FROM players") == 1 ]] || fail "the new player was not given one id"
player=$(sql "SELECT id FROM players")

table=$app/data/i18n_de.json
head -c "$(($(stat -c %s "$table") / 2))" "$table" >"$scratch/half"
mv "$scratch/half" "$table"
play 1
play 2

(($(table_reports) == 2)) || fail "the cut table was reported $(table_reports) times in two starts"
[[ $(sql "SELECT group_concat(id) FROM players") == "$player" ]] ||
    fail "the server knows the players $(sql "SELECT group_concat(id) FROM players"), not $player alone"
sent=$(sql "SELECT CAST(json_extract(record, '$.id') AS INTEGER) FROM players WHERE id = $player")
[[ $sent == "$player" ]] || fail "the last start sent the id $sent, not $player"
echo "player $player kept its id over two starts with a cut table"
