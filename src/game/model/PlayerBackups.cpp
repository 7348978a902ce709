/*
 * Fetches the cloud backups of a player, lists the readable ones as buttons in a popup, and writes
 * the chosen one over the local save. The reply is decoded into entries first, then build() lays
 * out one button for each, and a tap on a button leads to changeToBackup with its entry. The tap
 * count lives in the entry, so each backup counts its own taps. A restore leaves the running
 * Player as it is: it replaces the stored bytes and sets a mark in the game's vars that a reload
 * is awaited.
 */
#include "game/model/PlayerBackups.h"

#include "base/Base64.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Btn.h"
#include "game/display/NiceText.h"
#include "game/model/Player.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"
#include "platform/Storage.h"

#include <fmt/core.h>

namespace game {

namespace {

constexpr int TAPS_TO_RESTORE = 4;
constexpr Color NOTE_COLOR = 0x3C0000;

/// The entries of a reply, whether the server sent them as a map or as a list.
List entriesOf(const Value& reply) {
    if (const List* list = reply.list()) {
        return *list;
    }
    List values;
    for (const auto& [key, value] : reply.entries()) {
        values.push_back(value);
    }
    return values;
}

} // namespace

void Player::changeTo(const Value& playerId) {
    CloudBackups::changeTo(playerId);
}

void CloudBackups::changeTo(const Value& playerId) {
    Net::request("getBackup",
                 {.data = {{"id", playerId}},
                  .callback = {TW::i(), [](const Value& reply) { onChangeToGotBackups(reply); }}});
}

void CloudBackups::onChangeToGotBackups(const Value& reply) {
    if (reply.map() == nullptr && reply.list() == nullptr) {
        return;
    }
    auto popup = std::make_shared<CloudBackups>();
    // An entry whose text is missing, is not Base64 or does not decode to a record is skipped, and
    // the others are still listed. If none is left, the popup is built with its title and note
    // alone.
    for (const Value& given : entriesOf(reply)) {
        const std::string* text = given["backup"].text();
        const auto bytes = text != nullptr ? base::decodeBase64(*text) : std::nullopt;
        auto record = bytes ? PlayerRecord::decode(*bytes) : std::nullopt;
        if (!record) {
            continue;
        }
        // Each entry has its own allocation because the buttons keep a reference to it; its
        // address holds even when the vector grows. The bytes are kept beside the record so that a
        // restore stores just what was received, without encoding it again.
        popup->entries.push_back(
            std::make_unique<Entry>(Entry{.id = given["id"],
                                          .created_ago = given["created_ago"].toText(),
                                          .bytes = *bytes,
                                          .record = *std::move(record)}));
    }
    popup->build();
    Game::i().vars.ap = *popup;
}

void CloudBackups::build() {
    auto title = std::make_shared<NiceText>(50, 15, "{Cloud Backup}", 30, Font::HudTop);
    sub_container->addChild(title);
    auto note = std::make_shared<NiceText>(
        30, title->y + title->textHeight() + 2, "{cloudBackupNote}", 18, Font::MarketItem,
        TextOptions{.color = NOTE_COLOR, .width = 380, .wordWrap = true});
    sub_container->addChild(note);

    // The first button starts 10 below the measured end of the note, so a longer translation
    // pushes the list down. Each further one is 60 lower: 50 of height and 10 of gap.
    double top = note->y + note->textHeight() + 10;
    for (const auto& entry : entries) {
        // fmt turns the doubled braces into single ones, so level 12 gives a label that ends in
        // "({Level}: 12)", with the key in the same braces as the popup's other texts.
        const std::string label = fmt::format("{{Cloud Save}}: {} ({{Level}}: {})",
                                              entry->created_ago, entry->record.level);
        auto button = std::make_shared<Btn>(
            Rect{30, top, 280, 50}, label,
            Action{*this, [this, &chosen = *entry] { changeToBackup(chosen); }});
        sub_container->addChild(button);
        top += 50 + 10;
    }
    initComplete();
}

void CloudBackups::changeToBackup(Entry& entry) {
    entry.taps += 1;
    // The first three taps leave 3, 2 and 1 and only warn; the fourth leaves 0 and goes on to the
    // restore.
    if (const int more = TAPS_TO_RESTORE - entry.taps; more > 0) {
        NiceText::alert(fmt::format("You'll lose current progress.\nClick {} more {}, if sure.",
                                    more, more == 1 ? "time" : "times"),
                        ToastStyle::Red, {.duration = 4, .flying = 400, .force = true});
        return;
    }
    close();
    Player& player = Player::i();
    const PlayerRecord& backup = entry.record;
    // The notice compares the backup with the current progress, and it goes out before the reload
    // mark is set, since nothing is to be sent after that.
    Net::notice(fmt::format("Restored Cloud Save:\n{} (Level: {}, Gold: {}, Pearls: {}) Current: "
                            "{}, Gold: {}, Pearls: {}",
                            entry.created_ago, backup.level, TWUtils::nf(backup.gold_balance),
                            backup.pearl_balance, player.level, TWUtils::nf(player.gold_balance),
                            player.pearl_balance));
    // Only a restore that reached the storage waits for the next start; a failed one changes
    // nothing, and the run goes on saving as before.
    if (!host().storage.write(TW::PLAYER_NS, entry.bytes)) {
        NiceText::alert(ToastMessage{.id = "Alert_Corrupt"});
        return;
    }
    Game::i().vars.change_to_waiting_to_reload = entry.id;
    NiceText::alert(ToastMessage{.id = "Alert_Cloud_Restore",
                                 .keys = {{"AGO", entry.created_ago}, {"LEVEL", backup.level}}},
                    ToastStyle::Red, {.duration = 5, .force = true, .forever = true});
}

} // namespace game
