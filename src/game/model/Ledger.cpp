/*
 * Keeps each awarded amount under a ticket of its own until it is taken or written off. A save
 * holds only one sum for each currency, so reading it back yields at most one debt per currency,
 * under new tickets.
 */
#include "game/model/Ledger.h"

#include <array>

namespace game {

namespace {

// Listed in the order of Currency, whose values index this array both ways; the names are also the
// keys in the save.
constexpr std::array CURRENCY_NAMES{"gold", "pearl", "mana"};

double amountIn(const Value& value) {
    return base::clampFinite(std::max(value.toNumberOrZero(), 0.0));
}

} // namespace

Ledger::Ticket Ledger::owe(Currency currency, double amount) {
    // Counting up first makes 1 the first ticket, so 0 never stands for a debt.
    debts.emplace(++lastTicket, Debt{currency, amount});
    return lastTicket;
}

Ledger::Debt* Ledger::find(Ticket ticket) {
    const auto found = debts.find(ticket);
    return found == debts.end() ? nullptr : &found->second;
}

std::optional<Ledger::Debt> Ledger::take(Ticket ticket) {
    // Taking removes the debt in the same step, so a second take of the ticket finds nothing and
    // cannot pay twice.
    const auto taken = debts.extract(ticket);
    return taken ? std::optional(taken.mapped()) : std::nullopt;
}

std::vector<Ledger::Debt> Ledger::takeAll() {
    std::vector<Debt> all;
    for (const auto& [ticket, debt] : debts) {
        all.push_back(debt);
    }
    debts.clear();
    return all;
}

void Ledger::writeOff(Currency currency) {
    std::erase_if(debts, [&](const auto& entry) { return entry.second.currency == currency; });
}

Map Ledger::toMap() const {
    Map sums;
    for (const auto& [ticket, debt] : debts) {
        Value& sum = sums[CURRENCY_NAMES.at(static_cast<std::size_t>(debt.currency))];
        // Large debts can add up past the range of a double, so each partial sum is clamped.
        sum = base::clampFinite(sum.toNumber() + debt.amount);
    }
    if (prestigeAward != 0) {
        sums["prestige"] = prestigeAward;
    }
    return sums;
}

void Ledger::read(const Value& stored) {
    for (std::size_t index = 0; index < CURRENCY_NAMES.size(); ++index) {
        if (const double amount = amountIn(stored[CURRENCY_NAMES.at(index)]); amount > 0) {
            // Debts of 5 and 7 gold come back as one of 12. They join those already held, whereas
            // prestigeAward is replaced.
            owe(static_cast<Currency>(index), amount);
        }
    }
    prestigeAward = amountIn(stored["prestige"]);
}

} // namespace game
