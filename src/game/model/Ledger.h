#pragma once

#include "game/Prelude.h"

#include <map>

namespace game {

enum class Currency { Gold, Pearl, Mana };

/// What the player is owed: every pickup from the moment it is awarded until it reaches its
/// counter. It is saved with the record, so an amount is in a balance or in the ledger of every
/// save, and never in both.
class Ledger {
public:
    using Ticket = std::uint64_t;

    struct Debt {
        Currency currency;
        double amount;
    };

    Ticket owe(Currency currency, double amount);
    /// Null once the ticket has been taken or written off.
    Debt* find(Ticket ticket);
    std::optional<Debt> take(Ticket ticket);
    std::vector<Debt> takeAll();
    void writeOff(Currency currency);

    /// The sums by currency; empty when nothing is owed.
    Map toMap() const;
    void read(const Value& stored);

    /// A prestige's mana, until its rain begins.
    double prestigeAward = 0;

private:
    std::map<Ticket, Debt> debts;
    Ticket lastTicket = 0;
};

} // namespace game
