#!/usr/bin/env bash
# Plays the game against its server over real HTTP, in a real window: a new player gets an id and
# the news, a gift rains down, a backup goes up, and once the save is lost it comes back from the
# cloud with four taps. Then the server falls silent, and the game plays on. Usage: online.sh <game> <server> <the server's address, as the game has it>
#
# Both run in a network of their own (server.sh).

set -euo pipefail

# shellcheck source=tests/desktop/server.sh
source "$(dirname "$0")/server.sh"
in_own_network "$@"

# An Ethernet adapter by which the server knows the player again once the save is lost. sysfs is
# mounted anew to show this network's adapters and not the machine's.
ip link add eth0 address 0a:1b:2c:3d:4e:5f type veth peer name eth1 address 0a:1b:2c:3d:4e:60
mount -t sysfs sysfs /sys

# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

readonly GAME=$1 SAVE=$XDG_DATA_HOME/tidewell/save3.item
use_server "$2" "$3"
# In the window's pixels, which are the stage's.
readonly GOLD=70x34+195+44 FISH_COUNT=85x34+345+62 NEWS=400x70+40+475
readonly CLOUD_ICON=(333 315) FIRST_BACKUP=(170 390) FISH=(240 360)

start_silent_server() {
    local output
    exec {output}< <(exec perl -MIO::Socket::INET -e '
        my $socket = IO::Socket::INET->new(LocalAddr => $ARGV[0], Listen => 16, ReuseAddr => 1)
            or die "cannot listen: $!\n";
        $| = 1;
        print "listening\n";
        my @held;
        while (my $peer = $socket->accept) { push @held, $peer; }' "$ADDRESS" 2>>"$log")
    server_pid=$!
    read -r -t 10 -u "$output" _ || fail "the silent server has not started"
    exec {output}<&-
}

# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

start_game() {
    launch "$GAME"
    started_at=$SECONDS
    wait_for "the scene" scene_shown
    sleep 1
}

players() {
    sql "SELECT count(*) FROM players"
}

reported() {
    (($(sql "SELECT count(*) FROM reports WHERE kind = 'e' AND detail LIKE '$1%'") > 0))
}

# The record that the game last sent, which it sends at every start.
sent_field() {
    sql "SELECT CAST(json_extract(record, '$.$1') AS INTEGER) FROM players WHERE id = $player"
}

gold_differs_from() {
    snap_settled gold "$GOLD" && ! same gold "$1"
}

fish_caught() {
    click "${FISH[@]}" "${FISH[@]}" "${FISH[@]}" "${FISH[@]}" "${FISH[@]}"
    snap fish "$FISH_COUNT"
    ! same fish fresh_fish
}

tap_first_backup() {
    click "${FIRST_BACKUP[@]}"
    sleep 0.5
}

start_server
sql "INSERT INTO news (text) VALUES ('The herring are running!')"

# A new player, who gets an id, and the news in the settings.
start_game
snap fresh_gold "$GOLD"
wait_for "an id" prints 1 players
player=$(sql "SELECT id FROM players")
((player != 1 && player != 3)) || fail "the server handed out the id $player"
open_settings
snap first_news "$NEWS"
terminate

# The next start brings a gift, once, and other news.
sql "INSERT INTO gifts (player_id, gold) VALUES ($player, 5000)"
sql "INSERT INTO news (text) VALUES ('Storm warning for the bay. Stay near the lighthouse.')"
start_game
wait_for "the gift to be taken" prints 1 sql "SELECT count(delivered_at) FROM gifts"
wait_for "the gift to be announced" reported "Recieved 5K gold from Admin."
wait_for "the gift's coins to reach the counter" gold_differs_from fresh_gold
open_settings
snap second_news "$NEWS"
! same first_news second_news || fail "the settings do not show the news that the server sent"
click 240 700 # on the backdrop, which closes the popup

# A backup goes up once there have been ten taps, and half a minute has passed since the start.
sleep $((started_at + 31 - SECONDS > 0 ? started_at + 31 - SECONDS : 0))
wait_for "a backup" backed_up
terminate
taps_backed_up=$(sql "SELECT CAST(taps AS INTEGER) FROM backups")
((taps_backed_up >= 10)) || fail "a backup went up after $taps_backed_up taps"

# Without the save, the game starts afresh; the server knows the player by the adapter.
rm "$SAVE"
start_game
wait_for "the fresh record" prints 0 sent_field tap_total
[[ $(players) == 1 ]] || fail "the player without a save got another id"

# The cloud icon lists the backups; four taps on one restore it, and the next start loads it.
open_settings
click "${CLOUD_ICON[@]}"
sleep 2
snap backups 480x800+0+0
for _ in 1 2 3; do
    tap_first_backup
    ! reported "Restored Cloud Save" || fail "fewer than four taps restored the backup"
done
tap_first_backup
wait_for "the restore to be reported" reported "Restored Cloud Save"
snap restored 480x800+0+0
terminate

start_game
wait_for "the restored record to be sent" prints "$taps_backed_up" sent_field tap_total
(($(sent_field gold_balance) >= 5000)) || fail "the restored record lacks the gift"
wait_for "the restored gold" gold_differs_from fresh_gold
terminate

# A server that takes every connection and never says a word: the game plays, and quits, at once.
stop_server
start_silent_server
start_game
snap fresh_fish "$FISH_COUNT"
deadline=$((SECONDS + 10))
until fish_caught; do
    ((SECONDS < deadline)) || fail "the game did not answer its taps while the server was silent"
done
quit_began=$SECONDS
terminate
((SECONDS - quit_began < 3)) || fail "the game took $((SECONDS - quit_began)) s to quit"
