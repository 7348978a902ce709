# shellcheck shell=bash
# Sourced by the tests that play the game against the built server over real HTTP. Both run in a
# network of their own, so the address that the game was built with serves the test alone, whatever
# the developer runs beside it.
#
#   in_own_network "$@"             first of all: runs the test again in a network of its own, with
#                                   the loopback up; skips it where the machine gives no such network
#                                   or the game ($3) was built for a server elsewhere
#   use_server <server> <address>   after xvfb.sh: the server to start, and its fresh database
#   start_server                    starts it, and stops it when the test ends
#   sql <query> [<parameters>]...   asks the database as the server's operator, waiting while the
#                                   server writes
#   backups                         how many backups the server keeps of $player
#   backed_up                       taps the fish until a backup of $player has gone up

# $scratch, $log, fail and click come from xvfb.sh, $player from the test.
# shellcheck disable=SC2154

readonly SKIPPED=77

in_own_network() {
    if [[ ${TIDEWELL_OWN_NETWORK:-} == 1 ]]; then
        ip link set lo up
        return
    fi
    if [[ ! $3 =~ ^(localhost|127\.[0-9.]+)(:[0-9]+)?$ ]]; then
        echo "SKIPPED: the game was built for a server at $3, not on this machine"
        exit "$SKIPPED"
    fi
    if ! unshare --map-root-user --net --mount true 2>/dev/null; then
        echo "SKIPPED: this machine gives no network namespace of its own"
        exit "$SKIPPED"
    fi
    TIDEWELL_OWN_NETWORK=1 exec unshare --map-root-user --net --mount "$0" "$@"
}

server_pid=

use_server() {
    SERVER=$1
    # As for the game, an address without a port is on port 80.
    ADDRESS=$2
    [[ $ADDRESS == *:* ]] || ADDRESS+=:80
    DATABASE=$scratch/server.db
    readonly SERVER ADDRESS DATABASE
    trap 'stop_server; clean_up' EXIT
}

stop_server() {
    [[ -z $server_pid ]] || kill "$server_pid" 2>/dev/null || true
}

start_server() {
    local output
    exec {output}< <(exec "$SERVER" --database "$DATABASE" --listen "$ADDRESS" 2>>"$log")
    server_pid=$!
    read -r -t 10 -u "$output" _ || fail "the server has not started"
    exec {output}<&-
}

sql() {
    sqlite3 -batch -bail -cmd '.timeout 10000' "$DATABASE" "$@"
}

backups() {
    sql "SELECT count(*) FROM backups WHERE player_id = $player"
}

# A save, and the backup with it, waits for the gold to rest for 2 s.
backed_up() {
    (($(backups) > 0)) && return
    click 240 360 240 360 240 360 240 360 240 360
    sleep 8
    (($(backups) > 0))
}
