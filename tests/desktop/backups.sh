#!/usr/bin/env bash
# A big buyer's cloud backups, over real HTTP and in a real window: a record that holds a few hundred
# orders backs itself up at some 140 KiB; of six such backups the cloud icon lists the newest that
# fit in a reply that the game reads, and four taps restore the newest. A backup of the largest size
# that the server takes is listed alone and restored, and one a little larger is refused.
# Usage: backups.sh <game> <server> <the server's address, as the game has it>
#
# As online.sh, both run in a network of their own.

set -euo pipefail

# shellcheck source=tests/desktop/server.sh
source "$(dirname "$0")/server.sh"
in_own_network "$@"


# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
# shellcheck source=tests/desktop/pictures.sh
source "$(dirname "$0")/pictures.sh"

readonly GAME=$1
use_server "$2" "$3"
# What the game reads of a reply; the largest backup that a reply can list under the widest id and
# age, as its Base64 text and as the record's bytes.
readonly GAME_REPLY_BYTES=524288 LARGEST_TEXT=524184 LARGEST_RECORD=393138
readonly ORDERS=560
# In the window's pixels, which are the stage's. The backups' buttons are 60 px apart.
readonly CLOUD_ICON=(333 315) FIRST_BACKUP=(170 390) FISH=(240 360)

# is <number> <query function>: whether the function prints that number now.
is() {
    [[ $("$2") == "$1" ]]
}

at_least() {
    (($("$2") >= $1))
}

start_game() {
    launch "$GAME"
    started_at=$SECONDS
    wait_for "the scene" scene_shown
    sleep 1
}

# Asks the server as the game does, with the JSON body in the file; prints the HTTP status and
# leaves the reply in $scratch/reply.
ask() {
    curl -s -o "$scratch/reply" -w '%{http_code}' --data-urlencode "json@$2" --data 'device={}' \
        "http://$ADDRESS/api/api.php?what=$1&air=1&v=1"
}

reports_of() {
    sql "SELECT count(*) FROM reports WHERE kind = 'e' AND detail LIKE '$1%'"
}

# Of the record that the game last sent, which it sends at every start.
sent_taps() {
    sql "SELECT CAST(json_extract(record, '$.tap_total') AS INTEGER) FROM players WHERE id = $player"
}

sent_note() {
    sql "SELECT length(json_extract(record, '$.note')) FROM players WHERE id = $player"
}

players() {
    sql "SELECT count(*) FROM players"
}

orders_sent() {
    sql "SELECT count(*) FROM players, json_each(players.record, '$.purchase') WHERE players.id = $player"
}

orders_credited() {
    sql "SELECT count(*) FROM reports WHERE detail LIKE 'gotPurchases(), player: $player %'"
}

open_backups() {
    open_settings
    click "${CLOUD_ICON[@]}"
    sleep 3
}

# Whether the list shows a button at that place, counted from 0: its face is orange, left of the
# label, and the list holds six at most.
button_shown() {
    local red green blue
    IFS=, read -r red green blue <<<"$(pixel 36 $((FIRST_BACKUP[1] + 60 * $1)))"
    ((red > 150 && green < 120 && blue < 60))
}

buttons_shown() {
    local count=0
    while ((count < 6)) && button_shown "$count"; do
        ((++count))
    done
    echo "$count"
}

restored() {
    (($(reports_of "Restored Cloud Save:") > restores))
}

restore_first() {
    local tap restores
    restores=$(reports_of "Restored Cloud Save:")
    for tap in 1 2 3; do
        click "${FIRST_BACKUP[@]}"
        sleep 0.5
        ! restored || fail "$tap taps restored a backup"
    done
    click "${FIRST_BACKUP[@]}"
    wait_for "the restore to be reported" restored
}

# The backup in the file, as bytes, with a text of padding added so that it has that many.
padded_to() {
    perl -MMIME::Base64 -e '
        my ($size) = @ARGV;
        local $/;
        my $record = decode_base64(<STDIN>);
        # The record is an object whose dynamic members end with an empty name.
        chop($record) eq "\x01" or die "not a record\n";
        my $length = $size - length($record) - 10;
        my $u29 = ($length << 1) | 1;
        $record .= "\x09note\x06" . pack("C3", ($u29 >> 14) | 0x80, (($u29 >> 7) & 0x7F) | 0x80,
            $u29 & 0x7F) . ("n" x $length) . "\x01";
        print encode_base64($record, "");' "$1"
}

start_server

# A new player, who gets an id; then the store's server has a few hundred orders for them, each a
# few hundred bytes, which the next starts bring: 400 at a time.
start_game
wait_for "an id" is 1 players
player=$(sql "SELECT id FROM players")
terminate
sql "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $ORDERS - 1)
     INSERT INTO purchases (player_id, order_id, purchase)
     SELECT $player, 'GPA.' || i, json_object('orderId', 'GPA.' || i, 'productId', 'pearl2_sp',
         'purchaseState', 0, 'purchaseTime', 1767000000000 + i,
         'purchaseToken', replace(hex(zeroblob(72)), '0', 't') || (100000 + i)) FROM n"
for credited in 400 "$ORDERS"; do
    start_game
    wait_for "$credited orders to be credited" at_least "$credited" orders_credited
    sleep 5
    terminate
done
start_game
wait_for "the record with every order" is "$ORDERS" orders_sent
[[ $(orders_credited) == "$ORDERS" ]] || fail "$(orders_credited) orders credited"

# Its backup, once there have been ten taps and half a minute has passed since the start.
sleep $((started_at + 31 - SECONDS > 0 ? started_at + 31 - SECONDS : 0))
wait_for "a backup" backed_up
backup_size=$(sql "SELECT length(backup) FROM backups WHERE player_id = $player")
echo "a backup of $backup_size bytes"
((backup_size > 130 * 1024 && backup_size < 150 * 1024)) || fail "a backup of $backup_size bytes"
taps_backed_up=$(sql "SELECT CAST(taps AS INTEGER) FROM backups WHERE player_id = $player")
click "${FISH[@]}" "${FISH[@]}" "${FISH[@]}" "${FISH[@]}" "${FISH[@]}"
sleep 3
terminate

# Six of them, an hour apart, the first as the game sent it.
sql "UPDATE backups SET created_at = unixepoch() - 6 * 3600;
     WITH RECURSIVE n(hours) AS (SELECT 5 UNION ALL SELECT hours - 1 FROM n WHERE hours > 1)
     INSERT INTO backups (player_id, created_at, taps, backup)
     SELECT player_id, unixepoch() - hours * 3600, taps, backup FROM backups, n ORDER BY hours DESC"
[[ $(backups) == 6 ]] || fail "$(backups) backups planted"
echo "{\"id\":$player}" >"$scratch/list"
[[ $(ask getBackup "$scratch/list") == 200 ]] || fail "the list was refused"
listed=$(grep -o '"created_ago"' "$scratch/reply" | wc -l)
reply_size=$(stat -c %s "$scratch/reply")
echo "six backups: a reply of $reply_size bytes that lists $listed"
((reply_size <= GAME_REPLY_BYTES)) || fail "a reply of $reply_size bytes"

start_game
open_backups
[[ $(buttons_shown) == "$listed" ]] || fail "$(buttons_shown) backups shown of $listed listed"
restore_first
[[ $(reports_of "Restored Cloud Save:
1 hour ago") == 1 ]] || fail "the restore was not of the newest backup"
terminate
start_game
wait_for "the restored record" is "$taps_backed_up" sent_taps
[[ $(orders_sent) == "$ORDERS" ]] || fail "the restored record has $(orders_sent) orders"
terminate

# The largest backup that the server takes, and one of a few bytes more.
sql "SELECT backup FROM backups WHERE player_id = $player ORDER BY id DESC LIMIT 1" >"$scratch/own"
for size in $((LARGEST_RECORD + 3)) "$LARGEST_RECORD"; do
    padded_to "$size" <"$scratch/own" >"$scratch/padded"
    printf '{"id":%s,"backup":"%s"}' "$player" "$(<"$scratch/padded")" >"$scratch/backup"
    status=$(ask backup "$scratch/backup")
    echo "a backup of $(stat -c %s "$scratch/padded") bytes: $status"
    expected=$((size == LARGEST_RECORD ? 200 : 400))
    [[ $status == "$expected" ]] || fail "a backup of $size bytes was answered with $status"
done
[[ $(stat -c %s "$scratch/padded") == "$LARGEST_TEXT" ]] || fail "the largest backup is no longer"
# The padding, beside the end of the record that it takes the place of.
note=$((LARGEST_RECORD - $(base64 -d "$scratch/own" | wc -c) + 1 - 10))
[[ $(ask getBackup "$scratch/list") == 200 ]] || fail "the list was refused"
reply_size=$(stat -c %s "$scratch/reply")
echo "the largest backup: a reply of $reply_size bytes that lists $(grep -o '"created_ago"' "$scratch/reply" | wc -l)"
((reply_size <= GAME_REPLY_BYTES)) || fail "a reply of $reply_size bytes"

start_game
open_backups
[[ $(buttons_shown) == 1 ]] || fail "$(buttons_shown) backups shown beside the largest"
restore_first
terminate
start_game
wait_for "the largest record" is "$note" sent_note
terminate
