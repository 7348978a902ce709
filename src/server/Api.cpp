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

namespace server {

namespace {

using base::Map;
using base::Value;

constexpr std::size_t MAX_BACKUP_SIZE = std::size_t{512} << 10U;
constexpr std::size_t MAX_PURCHASE_SIZE = std::size_t{16} << 10U;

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

Value decodeBackup(const Value& backup) {
    const std::string* text = backup.text();
    if (text == nullptr || text->size() > MAX_BACKUP_SIZE) {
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
    if (Map purchases = store.purchases(*player); !purchases.empty()) {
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

Map getBackup(Store& store, const Request& request) {
    Map list;
    if (const auto player = request.player()) {
        for (const auto& [id, age, text] : store.backups(*player)) {
            list[base::numberText(id)] =
                Map{{"id", id}, {"created_ago", agoText(age)}, {"backup", text}};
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
