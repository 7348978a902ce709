#!/usr/bin/env bash
# A returning player on a device that shows no network address, with a language table cut in half:
# the table is reported at every start, before the record is loaded, and the player keeps the id
# that the first start was given. The server, which knows such a device by nothing, must never be
# asked for an id beside the start's own. Usage: broken-table.sh <game> <server> <the server's
# address, as the game has it>
#
# Both run in a network of their own that holds the loopback alone.

set -euo pipefail

# shellcheck source=tests/desktop/server.sh
source "$(dirname "$0")/server.sh"
in_own_network "$@"

# sysfs is mounted anew to show this network's adapters, the loopback alone, and not the machine's.
mount -t sysfs sysfs /sys

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

use_server "$2" "$3"

# A copy of the application folder, whose table can be spoilt.
copy_application "$1"
app=$scratch/app

start_server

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
