/*
 * Holds the one running game that fuzz targets share, with checks on the record it keeps. The
 * constructor answers each request with the current `reply`, starts the game and remembers the
 * storage it left, which `next` puts back before a restart. `expectSaved` works on the stored
 * bytes rather than on the live player, and compares values in a key order of its own. A failed
 * check ends the process through `expect`.
 */
#include "GameFixture.h"

#include "Fuzz.h"
#include "base/Amf3.h"
#include "base/Json.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fuzz {

namespace {

constexpr int INPUTS_PER_START = 2000;

using game::PlayerRecord;

// Listed by hand: another double of the record goes unchecked by `expectSane` until it is added
// here.
constexpr auto AMOUNTS = std::to_array<double PlayerRecord::*>(
    {&PlayerRecord::gold_balance, &PlayerRecord::gold_total, &PlayerRecord::prestige_total,
     &PlayerRecord::tap_total, &PlayerRecord::fish_caught_total, &PlayerRecord::boss_caught_total,
     &PlayerRecord::rare_caught_total, &PlayerRecord::crit_total, &PlayerRecord::dmg_total,
     &PlayerRecord::dmg_total_max, &PlayerRecord::rps_total, &PlayerRecord::rps_total_max,
     &PlayerRecord::rps_current_max, &PlayerRecord::get_count});

base::Value sorted(const base::Value& value) {
    if (const base::Map* map = value.map()) {
        std::vector<std::pair<std::string, base::Value>> entries;
        for (const auto& [name, member] : *map) {
            entries.emplace_back(name, sorted(member));
        }
        // Only names are compared, so the values need no order of their own. Lists below keep
        // theirs, since there the order is part of the value.
        std::ranges::sort(entries, {}, &std::pair<std::string, base::Value>::first);
        base::Map result;
        for (auto& [name, member] : entries) {
            result[name] = std::move(member);
        }
        return result;
    }
    if (const base::List* list = value.list()) {
        base::List result;
        for (const base::Value& item : *list) {
            result.push_back(sorted(item));
        }
        return result;
    }
    return value;
}

/// What a value says, whatever the order of its maps' keys: the ledger writes its sums in the
/// order of its debts, and reads them back in the order of the currencies.
std::string canonical(const base::Value& value) {
    return base::toJson(sorted(value));
}

} // namespace

void expectSane(const PlayerRecord& record) {
    for (const auto amount : AMOUNTS) {
        // Infinity passes; only NaN is refused.
        expect(!std::isnan(record.*amount), "an amount of the record is NaN");
    }
    expect(record.level >= 1, "the level is below 1");
}

GameFixture& GameFixture::get() {
    static GameFixture fixture;
    return fixture;
}

GameFixture::GameFixture() {
    // The handler reads `reply` at each request, so a target can change the answer without serving
    // again.
    driver.network.serve([this](const platform::HttpPost&) { return reply; });
    driver.start();
    // Taken after the start, so it includes whatever that start stored.
    fresh = driver.storage.contents;
}

void GameFixture::next() {
    // Inputs 2000, 4000 and so on restart the game. The reply and the storage are reset first,
    // because the restarted game reads both.
    if (++inputs % INPUTS_PER_START == 0) {
        reply = "{}";
        driver.storage.contents = fresh;
        driver.restart();
        driver.waitForGame();
    }
}

void GameFixture::expectSaved() const {
    const auto& items = driver.storage.contents.items;
    const auto stored = items.find(game::TW::PLAYER_NS);
    expect(stored != items.end(), "nothing is stored");
    const auto record = PlayerRecord::decode(stored->second);
    expect(record.has_value(), "the stored record does not decode");
    expectSane(*record);
    // Compared as JSON with sorted keys, so {"b":1,"a":2} equals {"a":2,"b":1} although their
    // encoded bytes may differ.
    expect(canonical(base::decodeAmf3(record->encode())) ==
               canonical(base::decodeAmf3(stored->second)),
           "the stored record does not read back as itself");
}

} // namespace fuzz
