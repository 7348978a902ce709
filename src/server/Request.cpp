/*
 * Turns the decoded query and form fields of a request into checked values. The constructor parses
 * the `json` field and collects the report's texts, so an object that exists has a map for its
 * body. The id and the `macs` are checked only when `player` or `identifiers` is called, which
 * lets an operation that needs neither go without them. `queryFields` produces the list that
 * `fieldOf` searches.
 */
#include "server/Request.h"

#include "base/Json.h"
#include "base/Unicode.h"

#include <cmath>

namespace server {

namespace {

/// The game keeps its id in a double, which counts exactly up to here.
constexpr double MAX_ID = 0x1p53;
constexpr std::size_t MAX_IDENTIFIERS = 256;
// In bytes, not characters.
constexpr std::size_t MAX_IDENTIFIER_SIZE = 256;

base::Value parseObject(const base::FormFields& form, const std::string& name) {
    auto value = base::parseJson(fieldOf(form, name));
    if (!value || value->map() == nullptr) {
        throw BadRequest(name + " is not a JSON object");
    }
    return std::move(*value);
}

} // namespace

Request::Request(const base::FormFields& query, const base::FormFields& form)
    : json(parseObject(form, "json")) {
    report = {.kind = std::string(fieldOf(query, "what")),
              .detail = std::string(fieldOf(query, "what2")),
              .device = std::string(fieldOf(form, "device")),
              .version = std::string(fieldOf(query, "v")),
              .referrer = std::string(fieldOf(query, "ref"))};
    if (!report.device.empty()) {
        // Parsed only to refuse what is not an object; the report keeps the text as it was sent.
        parseObject(form, "device");
    }
}

std::optional<PlayerId> Request::player() const {
    const double* id = json["id"].number();
    if (id != nullptr && *id == -1) {
        return std::nullopt;
    }
    // The range is checked before the cast, which is undefined for a double that does not fit. 0.5
    // fails the lower bound, 4.5 differs from its floor 4, and NaN passes both bounds but is
    // unequal to itself. 2^53 is refused as well, since 2^53 + 1 rounds to it.
    if (id == nullptr || *id < 1 || *id >= MAX_ID || *id != std::floor(*id)) {
        throw BadRequest("id is not a player's id");
    }
    return static_cast<PlayerId>(*id);
}

std::vector<std::string> Request::identifiers() const {
    const base::List* macs = json["macs"].list();
    if (macs == nullptr || macs->size() > MAX_IDENTIFIERS) {
        throw BadRequest("macs is not a short list");
    }
    std::vector<std::string> identifiers;
    for (const base::Value& mac : *macs) {
        const std::string* text = mac.text();
        if (text == nullptr || text->size() > MAX_IDENTIFIER_SIZE) {
            throw BadRequest("an entry of macs is not a short text");
        }
        // Every machine's loopback interface has this address.
        if (!text->empty() && *text != "00:00:00:00:00:00") {
            identifiers.push_back(*text);
        }
    }
    return identifiers;
}

Store::Report Request::asReport() const {
    Store::Report whole = report;
    // A null id gives a report without a player, where `player` alone would throw. Any other
    // malformed id still throws.
    whole.player = json["id"].isNull() ? std::nullopt : player();
    whole.body = base::toJson(json);
    return whole;
}

std::string_view fieldOf(const base::FormFields& fields, std::string_view name) {
    // The first of several fields with the same name wins.
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

base::FormFields queryFields(std::string_view target) {
    base::FormFields fields;
    // Without a "?", `find` gives npos, and adding 1 wraps to 0, so the whole target is split. A
    // bare path then yields no fields, as it has no "=".
    for (const std::string_view pair : base::split(target.substr(target.find('?') + 1), '&')) {
        // Only the first "=" separates, so "v=a=b" gives `v` the value "a=b". A pair without one
        // is dropped.
        if (const std::size_t mark = pair.find('='); mark != std::string_view::npos) {
            fields.emplace_back(pair.substr(0, mark), base::unescapeText(pair.substr(mark + 1)));
        }
    }
    return fields;
}

} // namespace server
