/*
 * Moves gold, pearls and mana into and out of the player's balances and brings the HUD, the market
 * and the save up to date afterwards. Credits go through addToBalance, which raises the lifetime
 * total along with the balance, while spending lowers the balance alone. The update methods show
 * the new figure at once and put the costlier work into delayed tasks; for gold, overdue variants
 * keep steady income from putting that work off without end. The damage totals at the end refresh
 * their cached values, their records and the HUD.
 */
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/display/Sticker.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudStats.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Player.h"
#include "game/util/TWUtils.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

/// While gold keeps coming, the wait for a quiet moment to save in ends after this long.
constexpr double LONGEST_UNSAVED = 30;
/// While gold keeps coming, the market and its labels catch up with the balance this often, so
/// that a row the gold now pays for lights up and takes the tap (milliseconds).
constexpr double LONGEST_STALE_MARKET_MS = 1000;

// Keeps the field finite, so a sum too large for a double leaves no infinity in the balance or the
// save.
void raise(double& field, double amount) {
    field = base::clampFinite(field + amount);
}

// The sum is formed as a double and cut only when stored, so 5 raised by 2.7 becomes 7. A result
// beyond the int range wraps.
void raise(int& field, double amount) {
    field = toInt32(field + amount);
}

Action refreshMarket() {
    return {HudBottom::i(), &HudBottom::updateItems};
}

/// The HUD's texts do not exist until the scene is built.
void show(const std::shared_ptr<NiceText>& text, const Value& value) {
    if (text) {
        text->setText(value);
    }
}

} // namespace

void Player::addGold(double amount) {
    addToBalance({Currency::Gold, amount});
    updateGoldBalance(amount);
}

// The balance is not compared with the amount here, so the caller has to know that it is covered.
// The total keeps what was once earned.
void Player::subtractGold(double amount) {
    raise(gold_balance, -amount);
    updateGoldBalance(-amount);
}

void Player::addPearl(double amount) {
    addToBalance({Currency::Pearl, amount});
    updatePearlBalance();
}

void Player::subtractPearl(double amount) {
    raise(pearl_balance, -amount);
    updatePearlBalance();
}

void Player::addMana(double amount) {
    addToBalance({Currency::Mana, amount});
    updateManaBalance();
}

void Player::subtractMana(double amount) {
    raise(mana_balance, -amount);
    updateManaBalance();
}

// Pays out one debt of the ledger. It is taken out before it is credited, and a ticket without a
// debt changes nothing.
void Player::collect(Ledger::Ticket ticket) {
    const auto debt = ledger.take(ticket);
    if (!debt) {
        return;
    }
    if (debt->currency == Currency::Gold) {
        addGold(debt->amount);
    } else if (debt->currency == Currency::Pearl) {
        addPearl(debt->amount);
    } else {
        addMana(debt->amount);
    }
}

// Credits whatever is still owed, all at once. It goes straight to addToBalance, so no HUD text,
// market refresh or save is set off from here.
void Player::settleLedger() {
    // After a prestige in this run, the award is left for its rain.
    if (TW::vars().prestiged == 0) {
        // The award becomes an ordinary debt before takeAll runs, so this same call pays it. The
        // exchange leaves 0 behind, so a second call finds no award to pay again.
        ledger.owe(Currency::Mana, std::exchange(ledger.prestigeAward, 0));
    }
    for (const Ledger::Debt& debt : ledger.takeAll()) {
        addToBalance(debt);
    }
}

void Player::addToBalance(const Ledger::Debt& debt) {
    const auto credit = [&](auto& balance, auto& total) {
        raise(balance, debt.amount);
        raise(total, debt.amount);
    };
    if (debt.currency == Currency::Gold) {
        credit(gold_balance, gold_total);
    } else if (debt.currency == Currency::Pearl) {
        credit(pearl_balance, pearl_total);
    } else {
        credit(mana_balance, mana_total);
    }
}

void Player::updateGoldBalance(double change) {
    show(HudTop::i()._gold_balanceText, TWUtils::nf(gold_balance));
    const double now = TWUtils::mtime();
    // Zero means that no market refresh is outstanding. A start time later than now comes from a
    // clock that was set back, and the count then begins anew.
    if (marketStaleSince == 0 || now < marketStaleSince) {
        marketStaleSince = now;
    }
    const Action refresh(*this, [this] {
        marketStaleSince = 0;
        HudBottom::i().updateItems();
    });
    // With the first change at 5000 and more at 5400 and 6000, the last one finds 1000 ms gone and
    // asks for a refresh without delay. The restarted count keeps further changes from being
    // overdue again before that refresh has run.
    if (now - marketStaleSince >= LONGEST_STALE_MARKET_MS) {
        marketStaleSince = now;
        TWUtils::delayIt("Player.updateGoldBalance updateItems overdue", refresh, 0,
                         {.kill = true});
        TWUtils::delayIt("Player.updateGoldBalance checkStickers overdue",
                         {Game::i(), &Sticker::checkStickers}, 0, {.kill = true});
    }
    TWUtils::delayIt("Player.updateGoldBalance updateItems", refresh, 0.5, {.kill = true});

    // Even an overdue save waits for the next frame: a purchase has been charged by now, and has
    // not yet been delivered.
    const bool overdue = std::abs(1.0 * TWUtils::time() - lastSaveRequest) >= LONGEST_UNSAVED;
    const Action save(*this, [this] { saveUser(); });
    // The distance in time is taken without its sign, so a clock set far back also makes the save
    // overdue instead of holding it off. The later save below is still scheduled in either case.
    if (overdue) {
        TWUtils::delayIt("Player.updateGoldBalance saveUser overdue", save, 0, {.kill = true});
    }
    TWUtils::delayIt("Player.updateGoldBalance saveUser", save, 2, {.kill = true});

    const Action checkStickers(Game::i(), &Sticker::checkStickers);
    // Spending can change at once what is affordable, so it gets an earlier check besides the
    // usual one.
    if (change < 0) {
        TWUtils::delayIt("Player.updateGoldBalance checkStickers spent", checkStickers, 0.3);
    }
    TWUtils::delayIt("Player.updateGoldBalance checkStickers", checkStickers, 1, {.kill = true});
}

void Player::updatePearlBalance() const {
    show(HudTop::i()._pearlText, pearl_balance);
    TWUtils::delayIt("Player.updatePearlBalance updateItems", refreshMarket(), 0.3, {.kill = true});
}

void Player::updateManaBalance() const {
    show(HudTop::i()._manaText, mana_balance);
    auto& pending = Game::i().vars.mana_refresh;
    // The refresh still pending is dropped first, so a burst of mana ends in one market update,
    // 0.3 after the last change.
    tweens().remove(pending);
    pending = tweens().delay(0.3, refreshMarket());
}

// The damage is worked out on every call; `force` only decides whether the HUD shows it too.
double Player::dmgTotal(bool force) {
    dmg_total = tap().rps();
    if (force && HudStats::exists()) {
        show(HudStats::i().statTapDMG, TWUtils::nf(dmg_total));
    }
    dmg_total_max = std::max(dmg_total_max, dmg_total);
    return dmg_total;
}

// Sums the deckhands only when forced or when the cached sum is not above 0, so whoever changes a
// deckhand has to force it. The speed factor is applied to the result and kept out of the cache: a
// sum of 200 at speed 3 returns 600 while rps_total stays 200.
double Player::rpsTotal(bool force) {
    const bool summed = force || rps_total <= 0;
    if (summed) {
        double sum = 0;
        for (const OwnedItem& deckhand : owned("Hero")) {
            raise(sum, deckhand.record.rps());
        }
        rps_total = sum;
    }
    const double rps = base::clampFinite(rps_total * heroSpeed());
    if (summed && HudStats::exists()) {
        show(HudStats::i().statHeroRPS, TWUtils::nf(rps));
    }
    rps_total_max = std::max(rps_total_max, rps);
    return rps;
}

} // namespace game
