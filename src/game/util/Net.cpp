#include "game/util/Net.h"

#include "base/Error.h"
#include "base/Json.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/model/Player.h"
#include "game/util/GA.h"
#include "game/util/TWTrace.h"
#include "platform/Network.h"

#include <fmt/core.h>

namespace game::Net {

namespace {

constexpr int IDLE_TIMEOUT_MS = 5000;
/// The largest reply that is read, and the most values in it: many times what a list of cloud
/// backups holds, and little enough that a server which floods the game costs it no frame.
constexpr std::size_t MAX_REPLY_BYTES = std::size_t{512} << 10U;
constexpr std::size_t MAX_REPLY_VALUES = 5000;

/// Null when it is not JSON, or more than the game would ever be sent.
Value read(const std::string& reply) {
    if (reply.size() > MAX_REPLY_BYTES) {
        return {};
    }
    return base::parseJson(reply, MAX_REPLY_VALUES).value_or(Value());
}

void send(std::string_view what, std::string_view what2, Options options) {
    platform::HttpPost post{.url = address(what), .idleTimeoutMs = IDLE_TIMEOUT_MS};
    if (!what2.empty()) {
        post.url += "&what2=" + base::escapeText(what2);
    }
    if (GA::i().hasAttribution()) {
        post.url += "&ref=" + base::escapeText(GA::i().getReferrer());
    }
    post.url += "&air=1&v=" + TW::getAppVersion();

    post.form.emplace_back("json", base::toJson(std::move(options.data)));
    // The launch request goes out before there is a record.
    if (const auto device = what == "loading" ? Player::askDevice() : Player::i().device) {
        post.form.emplace_back("device", base::toJson(*device));
    }

    host().network.post(std::move(post), [callback = std::move(options.callback),
                                          onFailure = std::move(options.onFailure)](
                                             const std::optional<std::string>& reply) {
        if (!reply) {
            onFailure();
        } else if (callback) {
            callback(read(*reply));
        }
    });
}

} // namespace

void request(std::string_view what, Options options, std::string_view what2) {
    const bool anonymous = what == "getId" || what == "loading";
    if (!Game::i().online && !anonymous && what != "e") {
        options.onFailure();
        return;
    }
    if (!anonymous && !options.data.get("id")) {
        options.data["id"] = Player::i().getId();
    }
    send(what, what2, std::move(options));
}

void notice(std::string_view message, Map data) {
    request("e", {.data = std::move(data)}, message);
}

void report(std::string_view place, const std::exception& error) {
    TWTrace::log(place, error.what());
    const auto* own = dynamic_cast<const base::Error*>(&error);
    const std::string stack = own != nullptr ? own->stack() : "";
    std::string what2(place);
    if (own != nullptr && own->kind() == base::Error::Kind::Type) {
        what2 += "\n stack trace: " + stack;
    }

    // A report carries no id, but like every request it makes a loaded player without one ask
    // for it.
    Player::i().getId();
    const Map details{{"name", own != nullptr ? own->name() : "Error"},
                      {"msg", error.what()},
                      {"stack", stack},
                      {"id", own != nullptr ? static_cast<int>(own->kind()) : 0}};
    send("e", what2, {.data = {{"data", details}}});
}

Value parsed(const Value& part) {
    const std::string* text = part.text();
    return text != nullptr ? read(*text) : part;
}

std::string address(std::string_view what) {
    return fmt::format("http://{}/api/api.php?what={}", TW::settings().server, what);
}

} // namespace game::Net
