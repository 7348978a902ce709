/*
 * Takes a purchase from its checks to its aftermath. buyOnce settles the offer, asks refusal and
 * through it canBuy, and only then charges pearls and gold, pays plain rewards and lets
 * applyEffect act by the entry's kind. purchase and purchaseLoop wrap it and end in postPurchase,
 * which refreshes multipliers and damage, saves and updates the market. A pack priced in dollars
 * leaves buyOnce as not bought, and purchaseConsume pays it out later without charging.
 */
#include "game/TW.h"
#include "game/display/Ad.h"
#include "game/display/Mana.h"
#include "game/display/MarketItem.h"
#include "game/display/NiceText.h"
#include "game/display/ParticleImage.h"
#include "game/display/Pearl.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/GameObject.h"
#include "game/model/Hero.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Power.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"
#include "game/model/Special.h"
#include "game/object/Achievement.h"
#include "game/util/GA.h"
#include "game/util/GameSound.h"
#include "game/util/Payment.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

namespace game {

namespace {

std::string shortfall(std::string_view currency, const std::string& price,
                      const std::string& have) {
    // Doubled braces print as single ones: "Gold", "500" and "20" give "{Not enough Gold.} Need
    // 500 have 20."
    return fmt::format("{{Not enough {}.}} Need {} have {}.", currency, price, have);
}

} // namespace

Rewards GameObject::getRewards() {
    const Value& listed =
        group == "Achievement" ? achievement().amountArrayCurrent()["rewards"] : get("rewards");
    Rewards rewards{.gold = listed["gold"].toNumberOrZero(),
                    .pearl = listed["pearl"].toNumberOrZero(),
                    .mana = listed["mana"].toNumberOrZero()};
    if (id == "rain_sp") {
        // Replaces the listed gold, so that the pay follows the player's level: a base of 200 and
        // a field of 50 make 10000.
        rewards.gold =
            rules::scaled(Level::getBaseGold(Player::i().level), number("mult_base_gold_by"));
    }
    return rewards;
}

std::string GameObject::canBuy(const CanBuyOptions& options) {
    using base::numberText;
    const Player& player = Player::i();
    const Costs costs = getCosts(options.next);
    if (costs.gold != 0 && costs.gold > player.gold_balance) {
        return shortfall("Gold", TWUtils::nf(costs.gold), TWUtils::nf(player.gold_balance));
    }
    if (options.alert && costs.pearl != 0 && costs.pearl > player.pearl_balance) {
        return shortfall("Pearls", numberText(costs.pearl), numberText(player.pearl_balance));
    }
    if (options.alert && costs.mana != 0 && costs.mana > player.mana_balance) {
        return shortfall("Mana", numberText(costs.mana), numberText(player.mana_balance));
    }
    if (!options.salvage && isMaxedOut()) {
        return name + " has a max level of " + text("max_level");
    }
    if (id == Power::NEXT && Power::unowned().empty()) {
        return "No more powers left.";
    }
    if (options.alert && get("disabled")) {
        return text("disabled");
    }
    return group == "Achievement" ? achievement().refusal() : "";
}

bool GameObject::purchase(bool upgrade, const DisplayObject* source) {
    const bool bought = buyOnce(upgrade, source);
    if (bought) {
        emitHudBottomItemGlow();
        postPurchase();
    }
    return bought;
}

void GameObject::purchaseLoop(int levels) {
    // Stops at the first refusal, which has already shown its toast. The aftermath stands outside
    // the loop, so a run of 100 levels saves and recalculates once, not 100 times.
    for (int bought = 0; bought < levels && buyOnce(false, nullptr); ++bought) {
        emitHudBottomItemGlow();
    }
    postPurchase(levels);
}

void GameObject::purchaseConsume(bool earlier) {
    if (earlier) {
        NiceText::alert({.id = "Alert_previous_pearls", .keys = {{"NAME", name}}});
    }
    emitHudBottomItemGlow();
    // Called directly, because buyOnce leaves out the rewards of such packs; nothing is charged
    // here.
    payRewards();
    const std::string received = "+" + TWUtils::objectToNice(get("rewards").entries());
    NiceText::alert({.id = "Alert_received_pearls", .keys = {{"PEARLS", received}}},
                    ToastStyle::Pearl);
    postPurchase();
}

void GameObject::emitHudBottomItemGlow() const {
    const HudBottom& market = HudBottom::i();
    if (const MarketItem* row = market.currentRow(id)) {
        Rect picture = row->img->bounds();
        // Adding the row's position moves the rectangle out of the row's own coordinates, so that
        // the glow lands on the picture.
        picture.x += row->x;
        picture.y += row->y + 3;
        market.whiteParticles->emitGlow(picture);
    }
}

bool GameObject::buyOnce(bool upgrade, const DisplayObject* source) {
    std::optional<NextPurchase> next;
    if (group == "Hero" || group == "Skill" || group == "Special") {
        if (MarketItem* row = HudBottom::i().currentRow(id)) {
            // The stored offer describes the state before this purchase. It is dropped even when
            // the purchase is then refused.
            row->_next.reset();
        }
        // The parameter means "skip upgrades", hence the negation. A plain purchase must be priced
        // as a level, even while an upgrade is on offer.
        next = getNextPurchase(!upgrade);
    }
    if (const std::string refused = refusal(next ? &*next : nullptr); !refused.empty()) {
        NiceText::alert(refused, ToastStyle::Red, {.force = true});
        return false;
    }
    // Has to stand before the charges, because returning false after them would keep what was
    // paid.
    if (get("salvage") && !Power::checkOwned(*this)) {
        return false;
    }

    const Costs costs = getCosts(next ? &*next : nullptr);
    if (costs.pearl != 0) {
        Player::i().subtractPearl(costs.pearl);
    }
    if (costs.gold != 0) {
        Player::i().subtractGold(costs.gold);
    }
    // Achievements pay in their own way, and packs when the store says so.
    if (group != "Achievement" && (group != "Special" || id == "rain_sp" || id == "skill_sp")) {
        payRewards();
    }
    return applyEffect(upgrade, source);
}

std::string GameObject::refusal(const NextPurchase* next) {
    // The offer is not passed on to canBuy, which therefore sees only the record's own listed
    // price. The price of the offered level or upgrade has to be tested here.
    if (next != nullptr && next->cost != 0 && next->cost_actual > Player::i().gold_balance) {
        return "Not enough gold!";
    }
    // Only the groups for which buyOnce builds an offer, which are Hero, Skill and Special, are
    // tested for a lock.
    if (next != nullptr && lockedUntil() != 0) {
        return fmt::format("Unlock at Lv. {}", lockedUntil());
    }
    return canBuy({.alert = true});
}

bool GameObject::applyEffect(bool upgrade, const DisplayObject* source) {
    const std::string_view kind = catalogueGroup();
    if (kind == "Hero") {
        Hero::purchase(*this, upgrade);
    } else if (kind == "Skill") {
        return Skill::purchase(*this);
    } else if (kind == "Power") {
        return Power::purchase(*this);
    } else if (kind == "Achievement") {
        // Read before handIn, because getRewards goes by the achievement's current step, which
        // handing in may move on.
        const double pearls = getRewards().pearl;
        achievement().handIn();
        Pearl::spawn(pearls, 1, source != nullptr ? PickupSource::of(*source) : PickupSource());
        achievement().publish();
    } else if (getCosts().dollar != 0) {
        Payment::i().buy(*this);
        // False keeps purchase from running the aftermath: the store has not sold the pack yet,
        // and purchaseConsume follows up when it has.
        return false;
    } else if (id == "skill_sp") {
        Skill::clearCooldowns();
    } else if (id == "ad_sp") {
        Ad::i().show();
    }
    return true;
}

void GameObject::payRewards() {
    const Rewards rewards = getRewards();
    if (id == "rain_sp") {
        Special::makeItRain(rewards.gold);
    } else if (rewards.gold != 0) {
        Player::i().addGold(rewards.gold);
    }
    Pearl::spawn(rewards.pearl, 1, PickupSource::rain(), false);
    Mana::spawn(rewards.mana, 1, PickupSource::rain(), false);
}

void GameObject::postPurchase(int count) {
    GameSound::sfx("sparkle");
    GA::i().trackEvent("Purchase", std::string(catalogueGroup()), id, count);

    const double now = TWUtils::mtime();
    // Needs the previous time, so it comes before last_purchased is overwritten. First purchases
    // at 0, 2000 and 4500 ms give counts of 0, 1 and 2, and one at 8000 ms starts again at 0.
    purchase_count = now < last_purchased + SPREE_MS ? purchase_count + 1 : 0;
    last_purchased = now;

    Player& player = Player::i();
    // Rebuilt before the totals, since damage is multiplied by them. Saving and the market come
    // last, so that they see the new figures.
    player.rebuildMultipliers();
    // The tap takes a share of the deckhands' damage, so theirs comes first.
    player.rpsTotal(true);
    player.dmgTotal(true);
    if (id == Skill::TAP) {
        HudBottom::i().forgetNextPurchases("Skill");
    }
    player.saveUser(true);
    HudBottom::i().updateItems();
}

} // namespace game
