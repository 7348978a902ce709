#include "server/Api.h"

#include "base/Amf3.h"
#include "base/Base64.h"
#include "base/Error.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "server/Request.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace server {

namespace {

using base::Map;
using base::Value;

/// Refused before anything else: no larger backup can be listed in a reply that the game reads.
constexpr std::size_t MAX_BACKUP_SIZE = std::size_t{512} << 10U;
constexpr std::size_t MAX_PURCHASE_SIZE = std::size_t{16} << 10U;

/// The largest reply that the game reads, and the most values in it: it drops a larger one whole.
constexpr std::size_t GAME_REPLY_BYTES = std::size_t{512} << 10U;
constexpr std::size_t GAME_REPLY_VALUES = 5000;
/// The most orders that one reply to "onLoad" lists. A store's record of its five fields is six
/// values and a few hundred bytes, so these take under half of what the game reads and leave the
/// id, the gifts and the news ample room; a player who lost the save has 1200 orders back over
/// three starts. Larger records are listed fewer at a time.
constexpr std::size_t MAX_LISTED_ORDERS = 400;

std::string agoText(double seconds) {
    constexpr std::array<std::pair<double, const char*>, 3> UNITS{
        {{86400, "day"}, {3600, "hour"}, {60, "min"}}};
    for (const auto& [length, unit] : UNITS) {
        if (const double count = std::floor(seconds / length); count >= 1) {
            return fmt::format("{} {}{} ago", count, unit, count == 1 ? "" : "s");
        }
    }
    return "just now";
}

/// The sender, for operations that store something under the id.
std::optional<PlayerId> admitted(Store& store, const Request& request) {
    const auto player = request.player();
    if (player) {
        store.admit(*player);
    }
    return player;
}

/// Nothing but gifts: any other field would overwrite the player's own.
Map takeGifts(Store& store, PlayerId player) {
    const Store::Gifts gifts = store.takeGifts(player);
    Map fields;
    if (gifts.gold > 0) {
        fields["gold"] = gifts.gold;
    }
    if (gifts.pearl > 0) {
        fields["pearl"] = gifts.pearl;
    }
    return fields;
}

/// As the game counts them in a reply: every map, list, text, number, flag and null, but no name.
std::size_t valuesIn(const Value& value) {
    std::size_t count = 1;
    for (const auto& [name, member] : value.entries()) {
        count += valuesIn(member);
    }
    if (const base::List* list = value.list()) {
        for (const Value& item : *list) {
            count += valuesIn(item);
        }
    }
    return count;
}

/// What is left of a reply that the game reads, counted as the game counts it.
class ReplyRoom {
public:
    /// The reply as it stands without the members still to come.
    explicit ReplyRoom(const Value& reply)
        : bytes(base::toJson(reply).size()), values(valuesIn(reply)) {}

    /// Whether a member of the map that it fills still fits, and then counts it in: its name, a
    /// colon and the value, and a comma before all but the first.
    bool take(const std::string& name, const Value& member) {
        const std::size_t moreBytes =
            base::toJson(name).size() + 1 + base::toJson(member).size() + (taken > 0 ? 1 : 0);
        const std::size_t moreValues = valuesIn(member);
        if (bytes + moreBytes > GAME_REPLY_BYTES || values + moreValues > GAME_REPLY_VALUES) {
            return false;
        }
        bytes += moreBytes;
        values += moreValues;
        ++taken;
        return true;
    }

private:
    std::size_t bytes;
    std::size_t values;
    std::size_t taken = 0;
};

/// A backup as the reply to "getBackup" lists it.
Map backupEntry(double id, double ageSeconds, const std::string& text) {
    return {{"id", id}, {"created_ago", agoText(ageSeconds)}, {"backup", text}};
}

/// Whether the game reads a reply to "getBackup" that holds this backup alone, under the widest id
/// and age that the server writes: a backup's id is a 64-bit row id, and its age lies between two
/// 64-bit times.
bool listable(const std::string& text) {
    const double widestId = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    const Map alone{{base::numberText(widestId), backupEntry(widestId, std::ldexp(1.0, 64), text)}};
    return base::toJson(alone).size() <= GAME_REPLY_BYTES && valuesIn(alone) <= GAME_REPLY_VALUES;
}

Value decodeBackup(const Value& backup) {
    const std::string* text = backup.text();
    if (text == nullptr || text->size() > MAX_BACKUP_SIZE || !listable(*text)) {
        throw BadRequest("backup is missing or too large");
    }
    try {
        Value record = base::decodeAmf3(base::decodeBase64(*text).value_or(base::Bytes()));
        if (record.map() == nullptr) {
            throw BadRequest("backup is not a record");
        }
        return record;
    } catch (const base::Error&) {
        throw BadRequest("backup is not AMF3 in Base64");
    }
}

/// The orders that the record has not credited yet, the oldest first, as many as the game reads
/// beside the rest of the reply. Each is listed again at every start until the record holds it;
/// one too large for what is left of this reply waits for the next.
Map ordersToCredit(Store& store, PlayerId player, const Value& record, Map rest) {
    const Map& credited = record["purchase"].entries();
    rest["gotPurchases"] = Map{{"purchases", Map()}};
    ReplyRoom room(rest);
    Map orders;
    for (const auto& [orderId, order] : store.purchases(player)) {
        if (orders.size() == MAX_LISTED_ORDERS) {
            break;
        }
        if (!credited.contains(orderId) && room.take(orderId, order)) {
            orders[orderId] = order;
        }
    }
    return orders;
}

Map idReply(PlayerId player) {
    return {{"user", Map{{"id", player}}}};
}

Map report(Store& store, const Request& request) {
    store.addReport(request.asReport());
    return {};
}

Map news(Store& store, const Request& /*request*/) {
    return {{"news", store.news()}};
}

Map getId(Store& store, const Request& request) {
    return idReply(store.identify(request.identifiers()));
}

Map onLoad(Store& store, const Request& request) {
    const Value& record = request.body()["user"];
    if (record.map() == nullptr) {
        throw BadRequest("user is not a record");
    }
    Map reply{{"gotNews", news(store, request)}};
    auto player = admitted(store, request);
    if (!player && !request.body()["macs"].isNull()) {
        player = store.identify(request.identifiers());
        reply["gotId"] = idReply(*player);
    }
    if (!player) {
        return reply;
    }
    store.saveRecord(*player, record);
    if (Map gifts = takeGifts(store, *player); !gifts.empty()) {
        reply["gotUpdate"] = Map{{"user", std::move(gifts)}};
    }
    if (Map purchases = ordersToCredit(store, *player, record, reply); !purchases.empty()) {
        reply["gotPurchases"] = Map{{"purchases", std::move(purchases)}};
    }
    return reply;
}

Map update(Store& store, const Request& request) {
    Map gifts;
    if (const auto player = admitted(store, request)) {
        store.saveRecord(*player, request.body());
        gifts = takeGifts(store, *player);
    }
    return {{"user", std::move(gifts)}};
}

Map backup(Store& store, const Request& request) {
    const Value& text = request.body()["backup"];
    const double taps = base::clampFinite(decodeBackup(text)["tap_total"].toNumberOrZero());
    if (const auto player = admitted(store, request)) {
        store.addBackup(*player, text.toText(), taps);
    }
    return {};
}

/// The newest first, as many as the game reads in one reply. One that does not fit in what is
/// left waits until newer ones have pushed out enough; the older ones that fit still come, the
/// one with the most taps last.
Map getBackup(Store& store, const Request& request) {
    Map list;
    const auto player = request.player();
    if (!player) {
        return list;
    }
    ReplyRoom room(list);
    for (const auto& [id, age, text] : store.backups(*player)) {
        const std::string key = base::numberText(id);
        if (Map entry = backupEntry(id, age, text); room.take(key, entry)) {
            list[key] = std::move(entry);
        }
    }
    return list;
}

Map savePurchase(Store& store, const Request& request) {
    const Value& purchase = request.body()["purchase"];
    const std::string* orderId = purchase["orderId"].text();
    if (orderId == nullptr || purchase["productId"].text() == nullptr ||
        base::toJson(purchase).size() > MAX_PURCHASE_SIZE) {
        throw BadRequest("purchase is not a store's record");
    }
    if (const auto player = admitted(store, request)) {
        store.addPurchase(*player, *orderId, purchase);
    }
    return {};
}

using Operation = Map (*)(Store&, const Request&);

Operation operationNamed(std::string_view what) {
    static const std::map<std::string_view, Operation> OPERATIONS{
        {"loading", report}, {"getId", getId},
        {"onLoad", onLoad},  {"update", update},
        {"backup", backup},  {"getBackup", getBackup},
        {"news", news},      {"savePurchase", savePurchase},
        {"e", report}};
    const auto found = OPERATIONS.find(what);
    if (found == OPERATIONS.end()) {
        throw BadRequest("what names no operation");
    }
    return found->second;
}

} // namespace

Api::Reply Api::Reply::error(int status, std::string_view reason) {
    return {.status = status, .body = base::toJson(Map{{"error", reason}})};
}

Api::Api(const std::filesystem::path& databaseFile) : database(databaseFile), store(database) {}

Api::Reply Api::handle(const base::FormFields& query, const base::FormFields& form) {
    const std::string_view what = fieldOf(query, "what");
    // The game's start waits for the probe, so the probe does not wait for the database.
    if (what == "check") {
        return {.body = "{}"};
    }
    try {
        const Operation operation = operationNamed(what);
        const Request request(query, form);
        Reply reply;
        const std::scoped_lock lock(mutex);
        database.transact([&] { reply.body = base::toJson(operation(store, request)); });
        return reply;
    } catch (const BadRequest& fault) {
        return Reply::error(400, fault.what());
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tidewell-server: {} failed: {}\n", what, failure.what());
        return Reply::error(500, "the request could not be carried out");
    }
}

} // namespace server
