#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>

namespace server {

using PlayerId = std::int64_t;

/// What the server keeps, in the tables that docs/server.md describes. The database outlives it.
class Store {
public:
    /// A player keeps this many of the latest backups, and the one that is furthest along.
    static constexpr int LATEST_BACKUPS = 5;
    /// Of each kind.
    static constexpr int LATEST_REPORTS = 1000;
    /// In characters. What a report's text has beyond is cut off.
    static constexpr std::size_t MAX_REPORT_TEXT = 4000;

    struct Gifts {
        double gold = 0;
        double pearl = 0;
    };

    struct Backup {
        double id = 0;
        double ageSeconds = 0;
        std::string text;
    };

    struct Report {
        std::string kind;
        std::optional<PlayerId> player;
        std::string detail;
        std::string body;
        std::string device;
        std::string version;
        std::string referrer;
    };

    /// Creates the tables that are missing.
    explicit Store(Database& database);

    /// The player whom the first known identifier belongs to, or else a new one.
    PlayerId identify(const std::vector<std::string>& identifiers);
    /// Notes that the player was seen. An id from an earlier database is taken over as it is.
    void admit(PlayerId player);
    void saveRecord(PlayerId player, const base::Value& record);

    /// The sum of the gifts that wait for the player, which from now on count as delivered.
    Gifts takeGifts(PlayerId player);
    /// Empty when there is none.
    std::string news();

    void addBackup(PlayerId player, const std::string& text, double taps);
    /// The newest first.
    std::vector<Backup> backups(PlayerId player);

    /// An order that the player has already is left as it is.
    void addPurchase(PlayerId player, const std::string& orderId, const base::Value& purchase);
    /// By order id, the oldest first.
    base::Map purchases(PlayerId player);

    void addReport(const Report& report);

private:
    PlayerId unusedId();

    Database& database;
};

} // namespace server
