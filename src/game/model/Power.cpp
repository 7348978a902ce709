/*
 * Carries out the three orders for powers (salvage one, gain the next by chance, raise a level)
 * and fills their market rows and header. purchase() picks the case, lets a helper change the
 * player's data, and then charges the mana. The records under data["Power"] and the list from
 * sectionOrder() must name the same powers, apart from NEXT, so gaining and salvaging touch both.
 * After a gain or a level-up the rows are rebuilt through delayed calls, which hold on to
 * catalogue entries and not to the player's records.
 */
#include "game/model/Power.h"

#include "base/Unicode.h"
#include "game/Game.h"
#include "game/display/MarketItem.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Player.h"
#include "game/util/TWUtils.h"

namespace game::Power {

namespace {

std::vector<std::string>& sectionOrder() {
    return Game::i().data.order["Power"];
}

// The order's id is the power's own id. The pearls and the mana are merely named in the toast; no
// balance changes in this function.
void salvage(const GameObject& order) {
    Player::i().data["Power"].erase(order.id);
    std::erase(sectionOrder(), order.id);
    NiceText::alert({.id = "Alert_salvage_reward",
                     .keys = {{"PEARLS", order.get("costs")["pearl"]},
                              {"NAME", order.asset()->name},
                              {"MANA", order.get("rewards")["mana"]}}},
                    ToastStyle::Green, {.duration = 10, .force = true});
    HudBottom::i().initMarketItem("Power");
}

// Needs at least one entry in unowned(), since at() throws on an empty list. With 3 candidates the
// roll runs from 0 to 2. The returned reference names a catalogue entry, so it stays valid after
// the local vector is gone.
const GameObject& gainOne() {
    const auto candidates = unowned();
    const GameObject& gained =
        *candidates.at(TWUtils::randInt(0, static_cast<int>(candidates.size()) - 1));
    Player::i().data["Power"][gained.id] =
        GameObject({{"id", gained.id}, {"level", 1}, {"created_at", TWUtils::time()}});
    // The newest power goes last, which keeps the oldest-first order of reorder() without sorting
    // again.
    sectionOrder().push_back(gained.id);

    const std::string& language = Game::i().lang;
    NiceText::fancyTwoLine({
        .line_one = {"NEW POWER", -0.45},
        .line_two = {base::toUpper(gained.nameI18n(), language), -0.6, language != "en"},
        .backdrop = BannerOptions::Backdrop::White,
        .img = gained.picture(),
        .duration = 2,
        .z = 100,
    });
    return gained;
}

/// Leads the eye to the row of a power that has just been gained.
void showNewRow(const GameObject& gained) {
    HudBottom& market = HudBottom::i();
    if (Player::i().owned("Power").size() >= 3 && market.currentSection == "Power") {
        market.container->scrollToPosition(market.container->maxVerticalScrollPosition(), 3);
    }
    TWUtils::delayIt("Power.purchase emitHudBottomItemGlow",
                     {market, [&gained] { gained.emitHudBottomItemGlow(); }}, 2.2);
}

// A gain waits 1 before the rebuild, 2 more before the scroll and 2.2 more before the glow, 5.2 in
// all: the row must exist before the eye can be led to it. A null pointer stands for a level-up,
// which rebuilds with a delay of 0 and skips the rest.
void rebuildRowsSoon(const GameObject* gained) {
    const auto rebuild = [gained] {
        HudBottom::i().initMarketItem("Power");
        if (gained != nullptr) {
            TWUtils::delayIt("Power.purchase scrollToPosition",
                             {Game::i(), [gained] { showNewRow(*gained); }}, 2);
        }
    };
    TWUtils::delayIt("Power.purchase initMarketItem('Power')", {Game::i(), rebuild},
                     gained != nullptr ? 1 : 0);
}

} // namespace

std::vector<const GameObject*> unowned() {
    std::vector<const GameObject*> powers;
    for (const auto& [id, entry] : Game::i().data.group("Power")) {
        if (id != NEXT && entry->obj() == nullptr) {
            powers.push_back(entry.get());
        }
    }
    return powers;
}

bool checkOwned(const GameObject& order) {
    if (Player::i().power(order.id) != nullptr) {
        return true;
    }
    const GameObject* entry = order.asset();
    NiceText::alert(
        {.id = "Alert_dont_have", .keys = {{"NAME", entry != nullptr ? entry->name : order.id}}},
        ToastStyle::Red, {.force = true});
    return false;
}

bool purchase(const GameObject& bought) {
    // Read before the order is carried out: the price rules depend on the level and on the number
    // of powers owned, and both can change below.
    const double price = bought.getCosts().mana;
    const GameObject* changed = bought.asset();
    // Tested first, because a salvage order carries the id of an owned power and would otherwise
    // pass for a level-up.
    if (bought.get("salvage")) {
        salvage(bought);
    } else if (bought.id == NEXT) {
        // NEXT is not a power itself, so the type check further down has to look at the one
        // gained.
        changed = &gainOne();
        rebuildRowsSoon(changed);
    } else if (checkOwned(bought)) {
        GameObject& record = *Player::i().power(bought.id);
        record.fields["level"] = record.level() + 1;
        rebuildRowsSoon(nullptr);
    } else {
        // Leaves before the charge, so an order for a power the player lacks costs nothing.
        return false;
    }

    Player::i().subtractMana(price);
    if (changed->text("type") == "fishPerStage") {
        TWUtils::delayIt("Power.purchase hudtop._level_countText.settext",
                         {HudTop::i(), &HudTop::showLevelCount}, 0.5);
    }
    // A power may change any price.
    HudBottom::i().forgetNextPurchases();
    return true;
}

void reorder() {
    // A multimap keeps two powers with the same created_at, where a map would drop one. Times 50
    // and 20 are listed as NEXT, the 20, the 50.
    std::multimap<double, std::string> byAge;
    for (const OwnedItem& power : Player::i().owned("Power")) {
        if (power.entry.id != NEXT) {
            byAge.emplace(power.record.number("created_at"), power.entry.id);
        }
    }
    sectionOrder() = {NEXT};
    for (const auto& [createdAt, id] : byAge) {
        sectionOrder().push_back(id);
    }
}

void marketItem(MarketItem& row) {
    const GameObject& entry = row.asset;
    const Point underName{row.marketItemName->x,
                          row.marketItemName->y + row.marketItemName->textHeight()};
    const bool soldOut = entry.id == NEXT ? unowned().empty() : entry.isMaxedOut();
    if (entry.id == NEXT) {
        row.btn->caption->setI18nId(soldOut ? "All Powers Aquired" : "Buy Next Power");
        row.btn->face->filter = Game::cachedFilter(Game::Filter::Hue, 0.3);
        row.addDescription({underName.x, underName.y + 5},
                           {.color = 0x636354, .width = 250, .height = 41, .growVertically = true});
    } else {
        row.btn->caption->setI18nId(soldOut ? "Maxed Out" : "Level Up");
        row.addLevelLine({row.img->bounds().right() + 210, row.marketItemName->y});
        row.marketItemDMG = row.addLine(underName, "",
                                        {.i18n_id = "powerDesc",
                                         .keys = {{"getDescAsObj", entry.id}},
                                         .color = 0x636354,
                                         .width = 220,
                                         .height = 40});
    }

    row.btn->setPrice(base::numberText(entry.getCosts().mana), "mana-solo-with-border");
    if (soldOut) {
        row.btn->hidePrice();
    }
    row.openDetailOnTap();
}

void updateItem(MarketItem& row) {
    row.marketItemDMG->updateTextI18n();
}

void updateHeader() {
    Player& player = Player::i();
    // A multiplier of 1 is no bonus; 1.25 shows as 25%.
    const double percent = roundHalfUp((player.getMultiplier("allDamageFromPower") - 1) * 100);
    HudBottom::i().header->show("{All Damage (via Powers)}", base::numberText(percent) + "%",
                                std::to_string(player.mana_balance), "mana-solo-with-border");
}

} // namespace game::Power
