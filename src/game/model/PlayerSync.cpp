/*
 * Keeps the record in step with the server: it obtains an id, sends the record at the start and at
 * intervals, takes in the replies and uploads backups. Each marked request raises a flag in the
 * game's vars, which its reply handler or its failure callback lowers again; while a flag is up,
 * getId and update hold back requests that would overlap. Values in a reply enter the record
 * through set, except gifts of gold and pearls, which appear as pickups in the scene.
 */
#include "base/Base64.h"
#include "base/Unicode.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Gold.h"
#include "game/display/NiceText.h"
#include "game/display/Pearl.h"
#include "game/display/hud/HudSettings.h"
#include "game/model/Player.h"
#include "game/util/GA.h"
#include "game/util/Net.h"
#include "game/util/Payment.h"
#include "game/util/TWUtils.h"
#include "platform/Network.h"
#include "platform/System.h"

#include <fmt/core.h>

#include <cmath>

namespace game {

namespace {

constexpr double UPDATE_INTERVAL = 600;
constexpr double BACKUP_INTERVAL = 3600;
constexpr double TAPS_BEFORE_BACKUP = 10;
constexpr double QUIET_AFTER_ACTIVATION = 30;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// A time in the future is not recent: a clock that was set back must not stop the backups.
bool isRecent(double time, double interval) {
    // A time of 0 means never, and an age equal to the interval is no longer recent: at 600
    // seconds the next update may go.
    const double age = TWUtils::time() - time;
    return time != 0 && age >= 0 && age < interval;
}

/// Sends a request under a mark that says it is out. The reply goes to the record that is current
/// when it comes, since the server gives a gift only once.
void sendMarked(std::string_view what, Map body, bool GameVars::*mark,
                void (Player::*handler)(const Value&)) {
    // The mark goes up before the request, so an answer that comes at once finds it set. Only
    // failure lowers it here; a handler passed in must lower it itself, or later requests stay
    // blocked.
    Game::i().vars.*mark = true;
    Net::request(
        what,
        {.data = std::move(body),
         .callback = {TW::i(), [handler](const Value& reply) { (Player::i().*handler)(reply); }},
         .onFailure = {Game::i(), [mark] { Game::i().vars.*mark = false; }}});
}

void announceGift(double amount, std::string_view what, ToastStyle style) {
    const std::string text = fmt::format("Recieved {} {} from Admin.", TWUtils::nf(amount), what);
    NiceText::alert(text, style, {.duration = 3});
    Net::notice(text);
}

} // namespace

// Does not wait for the server: it returns -1 until a reply has brought an id, so callers have to
// ask again later.
double Player::getId() {
    if (id > 0) {
        return id;
    }
    // Before the record is loaded, an id that came back would be written over the loaded one.
    // The start's "onLoad" asks where the record has none.
    const GameVars& vars = Game::i().vars;
    if (loaded && !vars.net_gettingId && !vars.net_onLoad) {
        sendMarked("getId", {{"macs", getMacs()}}, &GameVars::net_gettingId, &Player::gotId);
    }
    return -1;
}

// Gives what the server can recognise a player without an id by. The Google Play name stands alone
// when there is one; otherwise it is the addresses of the usual adapters, or all of them when no
// adapter has a familiar name.
List Player::getMacs() {
    if (const std::string& name = TW::vars().googlePlayName; !name.empty()) {
        return {name};
    }
    List usual;
    List all;
    for (const auto& [displayName, address] : host().network.interfaces()) {
        // Phones that hide their address all give this one.
        if (address.empty() || address == "02:00:00:00:00:00") {
            continue;
        }
        all.emplace_back(address);
        const std::string name = base::toLowerAscii(displayName);
        if (contains(name, "wi-fi") || contains(name, "wifi") || contains(name, "mobile") ||
            contains(name, "ethernet")) {
            usual.emplace_back(address);
        }
    }
    return usual.empty() ? all : usual;
}

void Player::gotId(const Value& reply) {
    Game::i().vars.net_gettingId = false;
    const Value whole = Net::parsed(reply);
    if (const Map* user = whole["user"].map()) {
        // The old id is dropped first, because set ignores a value that is no number: a user
        // without a usable id then leaves none, and not the former one.
        id = std::numeric_limits<double>::quiet_NaN();
        for (const auto& [name, value] : *user) {
            set(name, value);
        }
    }
}

void Player::onLoad() {
    // Raised before sendMarked does it, so a getId call made while the body is being put together
    // sends no request of its own.
    Game::i().vars.net_onLoad = true;
    // An id of 1 is accepted on Windows alone. Elsewhere it is replaced by -1 and reported.
    if (const std::string system = host().system.description();
        id == 1 && !contains(system, "Windows")) {
        id = -1;
        Net::notice(fmt::format("Player id cannot be ==1 OS={} google play name={}", system,
                                TW::vars().googlePlayName),
                    {{"macs", getMacs()}});
    }
    // Without an id to name the player by, the addresses take its place.
    Map body = Value(id) ? Map{{"id", id}} : Map{{"macs", getMacs()}};
    body["user"] = toMap();
    sendMarked("onLoad", std::move(body), &GameVars::net_onLoad, &Player::onLoaded);
}

void Player::onLoaded(const Value& reply) {
    Game::i().vars.net_onLoad = false;
    // The parts are handled in a fixed order: fields that come with a new id are written after
    // those of the update and win where both name the same one. The save comes last, so it holds
    // the changes of every part.
    if (const Value& part = reply["gotUpdate"]) {
        onUpdate(part);
    }
    if (const Value& part = reply["gotPurchases"]) {
        Payment::gotPurchases(part);
    }
    if (const Value& part = reply["gotId"]) {
        gotId(part);
    }
    if (const Value& part = reply["gotNews"]) {
        HudSettings::onGotNews(part);
    }
    if (reply["gotUpdate"] || reply["gotId"]) {
        saveUser(true);
    }
}

void Player::update() {
    // Written as a negation because an id that is still NaN fails every comparison; `id <= 0`
    // would let it through.
    if (!(id > 0) || isRecent(number("last_update"), UPDATE_INTERVAL)) {
        return;
    }
    // Noted before toMap runs, so the record that is sent already carries the new time.
    attached["last_update"] = TWUtils::time();
    const GameVars& vars = Game::i().vars;
    if (!vars.net_updating && !vars.net_onLoad) {
        sendMarked("update", toMap(), &GameVars::net_updating, &Player::onUpdate);
    }
}

void Player::onUpdate(const Value& reply) {
    Game::i().vars.net_updating = false;
    bool gifted = false;
    const Value whole = Net::parsed(reply);
    for (const auto& [name, value] : whole["user"].entries()) {
        // These two names are gifts and not fields of the record, whose own are gold_balance and
        // pearl_balance. Amounts of 0 or less are passed over.
        if (name != "gold" && name != "pearl") {
            set(name, value);
            continue;
        }
        const double amount = base::clampFinite(value.toNumberOrZero());
        if (amount <= 0) {
            continue;
        }
        gifted = true;
        attached["on_update_clear"] = 1;
        if (name == "gold") {
            Gold::spawn(amount, 20, 3, PickupSource::rain());
            announceGift(amount, "gold", ToastStyle::Gold);
        } else {
            Pearl::spawn(amount, 3, PickupSource::rain(), false);
            announceGift(amount, "pearls", ToastStyle::Pearl);
        }
    }
    // One save after the loop covers all gifts of the reply. It is not left to the next regular
    // save, because the server does not give them again.
    if (gifted) {
        saveUser(true);
    }
}

void Player::backup() {
    // A backup needs some play behind it, a pause after the game was activated, and an hour since
    // the last one. The tap limit keeps a nearly new record from being uploaded.
    if (tap_total < TAPS_BEFORE_BACKUP ||
        isRecent(Game::i().vars.activated_at, QUIET_AFTER_ACTIVATION) ||
        isRecent(number("last_backup"), BACKUP_INTERVAL)) {
        return;
    }
    // This is the form that the cloud backup list decodes: the saved bytes as Base64. The hour
    // counts from the sending, since no reply is awaited, and the uploaded bytes still hold the
    // previous backup's time.
    Net::request("backup", {.data = {{"backup", base::encodeBase64(encode())}}});
    attached["last_backup"] = TWUtils::time();
    saveUser();
}

bool Player::setRef() {
    const std::string& referrer = GA::i().getReferrer();
    const auto parameters = base::decodeForm(referrer);
    // Has to be worked out before the stored referrer is overwritten below. It is true only when
    // "N/A" was stored as the source and the referrer now says something better.
    const bool learned =
        !contains(referrer, "N/A") && attached.get("ref")["utm_source"] == Value("N/A");
    // A referrer once stored stays, unless it was such a placeholder. The first one is stored as
    // well but returns false; true means that a placeholder was replaced.
    if (referrer.empty() || !parameters || (attached.get("ref") && !learned)) {
        return false;
    }
    Map& ref = (attached["ref"] = Map()).ensureMap();
    for (const auto& [name, value] : *parameters) {
        ref[name] = value;
    }
    return learned;
}

} // namespace game
