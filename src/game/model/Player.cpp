/*
 * Loads the player's record, readies it for a game root and writes it back. Loading ends in start,
 * which must mark the record as loaded before anything can be saved. Saving first gives the server
 * and the cloud their turn and then passes through writeUser, which checks again whether writing
 * is allowed. A record marked corrupt stays in use for the run but is not written.
 */
#include "game/model/Player.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Skill.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"
#include "platform/PhoneServices.h"
#include "platform/Storage.h"
#include "platform/System.h"

#include <cmath>
#include <tuple>

namespace game {

void Player::getUser() {
    using Status = platform::Storage::Status;
    const auto stored = host().storage.read(TW::PLAYER_NS);
    // An empty file counts as no record: a new player starts without an alert or a corrupt mark.
    const bool none = stored.status == Status::Missing ||
                      (stored.status == Status::Found && stored.bytes.empty());
    if (!none) {
        auto record = stored.status == Status::Found ? decode(stored.bytes) : std::nullopt;
        i().dispose();
        if (record) {
            // Assigns only the PlayerRecord part; Player's own fields, such as loaded, are not
            // part of the stored data.
            static_cast<PlayerRecord&>(i()) = *std::move(record);
            // This record has just been decoded, so a mark that came with it is cleared; left in
            // place, it would block every save.
            if (Value* mark = i().attached.find("corrupt_at")) {
                *mark = nullptr;
            }
        } else {
            // What could not be read may be whole, and stays. If setting aside fails, the next
            // start tries again: this run writes nothing.
            if (stored.status != Status::Unreadable) {
                std::ignore = host().storage.setAside(TW::PLAYER_NS);
            }
            NiceText::alert({.id = "Alert_Error_account"});
            i().attached["corrupt_at"] = TWUtils::time();
        }
        i().get_count += 1;
    }
    i().start();
}

void Player::start() {
    loaded = true;
    lastSaveRequest = last_save;
    settleLedger();
    const bool referred = setRef();
    // Out before anything can save, since every save may give the server its update.
    onLoad();
    chooseLanguage();
    dailyLoginBonus();
    describeDevice();
    // Nothing has been saved yet, so the whole time away is paid, and its save keeps all of the
    // above. A newly learned referrer is kept with it, or alone.
    if (!determinePassiveGold() && referred) {
        saveUser(true);
    }
}

bool Player::saveUser(bool force) {
    const GameVars& vars = Game::i().vars;
    // Noted even when the save is then refused.
    lastSaveRequest = TWUtils::time();
    if (!loaded || vars.change_to_waiting_to_reload) {
        return false;
    }
    if (!vars.catalogue_broken) {
        update();
        backup();
    }
    HudTop::i().checkAchievements();
    if (isCorrupt()) {
        NiceText::alert({.id = "Alert_Corrupt"});
        return false;
    }
    // If last_save is already the present second, an unforced call returns false here, although
    // update and backup have had their turn. A forced call still writes.
    return TW::IS_ACTIVE && (force || last_save != TWUtils::time()) && writeUser();
}

bool Player::writeUser() {
    // Checked here as well, because writeUser can be called without saveUser.
    if (!loaded || isCorrupt() || Game::i().vars.change_to_waiting_to_reload) {
        return false;
    }
    // One NaN would spread through every later sum, so it is stored as 0.
    if (std::isnan(gold_balance)) {
        gold_balance = 0;
    }
    // Set before encode, so that the written record carries its own time. From here last_save
    // marks how far the time away is paid, and paidUntil is no longer needed.
    last_save = TWUtils::time();
    paidUntil = 0;
    return host().storage.write(TW::PLAYER_NS, encode());
}

bool Player::isCorrupt() const {
    return number("corrupt_at") != 0 || Game::i().vars.catalogue_broken;
}

std::optional<Map> Player::askDevice() {
    const platform::DeviceInfo* service = host().deviceInfo;
    const auto described = service != nullptr ? service->describe() : std::nullopt;
    if (!described) {
        return std::nullopt;
    }
    return Map{{"brand", described->brand},
               {"model", described->model},
               {"os", TWUtils::sdkToVersion(described->apiLevel)}};
}

GameObject& Player::tap() {
    // Needs no null check, since OwnedItems files the tap whenever it is constructed.
    return *skill(Skill::TAP);
}

std::vector<OwnedItem> Player::owned(std::string_view group) {
    std::vector<OwnedItem> items;
    // Walks the catalogue rather than the records, so the result follows the catalogue's order and
    // leaves out items it does not know. The references are for immediate use, not for keeping.
    for (const auto& [itemId, entry] : Game::i().data.group(group)) {
        if (GameObject* record = data.find(group, itemId)) {
            items.push_back({*entry, *record});
        }
    }
    return items;
}

std::string Player::figureId() const {
    return Game::i().data.find("Avatar", avatar_id) != nullptr ? avatar_id : "male_av";
}

double Player::heroLevels() {
    double levels = 0;
    for (const OwnedItem& deckhand : owned("Hero")) {
        levels += deckhand.record.level();
    }
    return levels;
}

void Player::chooseLanguage() {
    const Value& chosen = settings.get("lang");
    const std::string code = chosen ? chosen.toText() : host().system.language();
    // A language counts as supported when its asset exists: "fr" needs "fr_la", and otherwise "en"
    // is used. The result is stored as the choice, so a later change of the device's language has
    // no effect.
    Game::i().lang = Game::getAsset(code + "_la") != nullptr ? code : "en";
    settings["lang"] = Game::i().lang;
}

void Player::describeDevice() {
    // Any brand marks the description as done, "N/A" included, so it is made once per record.
    if (device.get("brand")) {
        return;
    }
    Net::guard("Player.setdeviceinfo", [this] {
        const platform::System& system = host().system;
        // This replaces the whole map, so the languages and the screen size have to be added after
        // it.
        device = askDevice().value_or(
            TWUtils::isDesktop() ? Map{{"brand", "Desktop"}, {"model", system.description()}}
                                 : Map{{"brand", "N/A"}});
        const auto languages = system.preferredLanguages();
        device["langs"] = List(languages.begin(), languages.end());
        const platform::PixelSize screen = host().window.screenSize();
        device["w"] = screen.width;
        device["h"] = screen.height;
    });
}

} // namespace game
