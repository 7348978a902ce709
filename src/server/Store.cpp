/*
 * Keeps players, their identifiers, backups, purchases and gifts, the news and the reports in
 * SQLite tables. The constructor creates the tables, and the methods then run plain statements on
 * the shared `Database`. Apart from the constructor, nothing here opens a transaction, so a caller
 * that needs several statements to hold together wraps them in `transact`. A player's row comes
 * from `admit`, which `identify` calls itself; `saveRecord` depends on that row. Backups and
 * reports are trimmed right after each insertion, so their tables stay bounded per player and per
 * kind.
 */
#include "server/Store.h"

#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Unicode.h"

namespace server {

namespace {

// Ids start at 4, because the game treats 1 and 3 specially.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS next_player (id INTEGER NOT NULL) STRICT;
INSERT INTO next_player SELECT 4 WHERE NOT EXISTS (SELECT * FROM next_player);

CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    seen_at INTEGER NOT NULL DEFAULT (unixepoch()),
    record TEXT
) STRICT;

CREATE TABLE IF NOT EXISTS identifiers (
    identifier TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL
) STRICT;

CREATE TABLE IF NOT EXISTS backups (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL,
    created_at INTEGER NOT NULL DEFAULT (unixepoch()),
    taps REAL NOT NULL DEFAULT 0,
    backup TEXT NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS backups_by_player ON backups (player_id);

CREATE TABLE IF NOT EXISTS purchases (
    player_id INTEGER NOT NULL,
    order_id TEXT NOT NULL,
    created_at INTEGER NOT NULL DEFAULT (unixepoch()),
    purchase TEXT NOT NULL,
    UNIQUE (player_id, order_id)
) STRICT;

CREATE TABLE IF NOT EXISTS gifts (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL,
    gold REAL NOT NULL DEFAULT 0 CHECK (gold >= 0),
    pearl INTEGER NOT NULL DEFAULT 0 CHECK (pearl >= 0),
    delivered_at INTEGER
) STRICT;
CREATE INDEX IF NOT EXISTS gifts_by_player ON gifts (player_id);

CREATE TABLE IF NOT EXISTS news (
    id INTEGER PRIMARY KEY,
    text TEXT NOT NULL
) STRICT;

CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY,
    created_at INTEGER NOT NULL DEFAULT (unixepoch()),
    kind TEXT NOT NULL,
    player_id INTEGER,
    detail TEXT NOT NULL,
    body TEXT NOT NULL,
    device TEXT NOT NULL,
    version TEXT NOT NULL,
    referrer TEXT NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS reports_by_kind ON reports (kind);
)";

// Cuts by code points and not by bytes, so that a character of several bytes is never split.
std::string clipped(std::string_view text) {
    return base::toUtf8(base::toCodePoints(text).substr(0, Store::MAX_REPORT_TEXT));
}

} // namespace

Store::Store(Database& database) : database(database) {
    // One transaction, so a failure halfway leaves no partial set of tables. Running it on an
    // existing database changes nothing, as each statement tests for what is there.
    database.transact([&database] { database.runScript(SCHEMA); });
}

// Links the identifiers that are still unknown to the player found. With "a" unknown and "b"
// belonging to 7, the result is 7 and "a" now leads there too. If "a" belongs to 7 and "b" to 9,
// the order decides: 7 is returned and "b" stays with 9. An empty list gives a new player on each
// call.
PlayerId Store::identify(const std::vector<std::string>& identifiers) {
    base::Value known;
    for (const std::string& identifier : identifiers) {
        known =
            database.first("SELECT player_id FROM identifiers WHERE identifier = ?", {identifier});
        if (known) {
            break;
        }
    }
    const PlayerId player = known ? static_cast<PlayerId>(known.toNumber()) : unusedId();
    // A new id must get its row here, because `unusedId` looks in `players` to see what is taken.
    admit(player);
    for (const std::string& identifier : identifiers) {
        database.run("INSERT OR IGNORE INTO identifiers VALUES (?, ?)", {identifier, player});
    }
    return player;
}

// Takes the counter's value and moves it on in one statement: at 4 it becomes 5 and 4 is returned.
// Ids that `admit` took over from elsewhere may lie ahead of the counter, so taken ones are
// skipped: if 5 has a row, the next round tries 6.
PlayerId Store::unusedId() {
    base::Value id;
    do {
        id = database.first("UPDATE next_player SET id = id + 1 RETURNING id - 1");
    } while (database.first("SELECT 1 FROM players WHERE id = ?", {id}));
    return static_cast<PlayerId>(id.toNumber());
}

void Store::admit(PlayerId player) {
    // Updating on conflict, instead of replacing the row, keeps the player's saved record.
    database.run("INSERT INTO players (id) VALUES (?) "
                 "ON CONFLICT DO UPDATE SET seen_at = unixepoch()",
                 {player});
}

void Store::saveRecord(PlayerId player, const base::Value& record) {
    // Changes nothing and reports no error when the player has no row, so `admit` or `identify`
    // must come first.
    database.run("UPDATE players SET record = ? WHERE id = ?", {base::toJson(record), player});
}

Store::Gifts Store::takeGifts(PlayerId player) {
    Gifts gifts;
    // Marking and reading are one statement, so the gifts summed are exactly those marked, and a
    // second call finds none of them.
    for (const base::List& row :
         database.run("UPDATE gifts SET delivered_at = unixepoch() "
                      "WHERE player_id = ? AND delivered_at IS NULL RETURNING gold, pearl",
                      {player})) {
        // Large amounts can add up to infinity, as 1e308 and 1e308 do, so the sum is clamped after
        // each gift. Pearls are 64-bit integers in the table, whose sum stays far from that limit.
        gifts.gold = base::clampFinite(gifts.gold + row[0].toNumber());
        gifts.pearl += row[1].toNumber();
    }
    return gifts;
}

std::string Store::news() {
    const base::Value text = database.first("SELECT text FROM news ORDER BY id DESC LIMIT 1");
    return text ? text.toText() : "";
}

void Store::addBackup(PlayerId player, const std::string& text, double taps) {
    // Inserted before the trimming, so that the new backup counts among the latest.
    database.run("INSERT INTO backups (player_id, taps, backup) VALUES (?, ?, ?)",
                 {player, taps, text});
    // A player who lost the save goes on sending backups of a fresh record. Taps only ever add
    // up, so the backup with the most of them is the one to come back to.
    database.run("DELETE FROM backups WHERE player_id = ?1 "
                 "AND id NOT IN (SELECT id FROM backups WHERE player_id = ?1 "
                 "ORDER BY id DESC LIMIT ?2) "
                 "AND id != (SELECT id FROM backups WHERE player_id = ?1 "
                 "ORDER BY taps DESC, id DESC LIMIT 1)",
                 {player, LATEST_BACKUPS});
}

std::vector<Store::Backup> Store::backups(PlayerId player) {
    std::vector<Backup> found;
    // The age is computed by the clock that also set `created_at`, so the game's own clock does
    // not matter.
    for (const base::List& row : database.run("SELECT id, unixepoch() - created_at, backup "
                                              "FROM backups WHERE player_id = ? ORDER BY id DESC",
                                              {player})) {
        found.push_back({row[0].toNumber(), row[1].toNumber(), row[2].toText()});
    }
    return found;
}

void Store::addPurchase(PlayerId player, const std::string& orderId, const base::Value& purchase) {
    // The UNIQUE pair of player and order makes a repeated order a no-op. The same order id under
    // another player is a separate row.
    database.run("INSERT OR IGNORE INTO purchases (player_id, order_id, purchase) VALUES (?, ?, ?)",
                 {player, orderId, base::toJson(purchase)});
}

base::Map Store::purchases(PlayerId player) {
    base::Map found;
    for (const base::List& row :
         database.run("SELECT order_id, purchase FROM purchases WHERE player_id = ? ORDER BY rowid",
                      {player})) {
        // A purchase whose text does not parse is left out, so that it does not cost the player
        // the others.
        if (auto purchase = base::parseJson(row[1].toText())) {
            found[row[0].toText()] = std::move(*purchase);
        }
    }
    return found;
}

void Store::addReport(const Report& report) {
    // `kind` is stored unclipped because the deletion below matches on the same text. A clipped
    // body may end in the middle of its JSON.
    database.run("INSERT INTO reports (kind, player_id, detail, body, device, version, referrer) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {report.kind, report.player ? base::Value(*report.player) : base::Value(),
                  clipped(report.detail), clipped(report.body), clipped(report.device),
                  clipped(report.version), clipped(report.referrer)});
    // The offset skips the newest 1000 of the kind, so the subquery finds the 1001st, which goes
    // together with all older ones. With 1000 or fewer it yields NULL, the comparison is never
    // true and nothing is deleted.
    database.run("DELETE FROM reports WHERE kind = ?1 AND id <= (SELECT id FROM reports "
                 "WHERE kind = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)",
                 {report.kind, LATEST_REPORTS});
}

} // namespace server
