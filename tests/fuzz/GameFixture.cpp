#include "GameFixture.h"

#include "Fuzz.h"

#include <array>
#include <cmath>

namespace fuzz {

namespace {

constexpr int INPUTS_PER_START = 2000;

using game::PlayerRecord;

constexpr auto AMOUNTS = std::to_array<double PlayerRecord::*>(
    {&PlayerRecord::gold_balance, &PlayerRecord::gold_total, &PlayerRecord::prestige_total,
     &PlayerRecord::tap_total, &PlayerRecord::fish_caught_total, &PlayerRecord::boss_caught_total,
     &PlayerRecord::rare_caught_total, &PlayerRecord::crit_total, &PlayerRecord::dmg_total,
     &PlayerRecord::dmg_total_max, &PlayerRecord::rps_total, &PlayerRecord::rps_total_max,
     &PlayerRecord::rps_current_max, &PlayerRecord::get_count});

} // namespace

void expectSane(const PlayerRecord& record) {
    for (const auto amount : AMOUNTS) {
        expect(!std::isnan(record.*amount), "an amount of the record is NaN");
    }
    expect(record.level >= 1, "the level is below 1");
}

GameFixture& GameFixture::get() {
    static GameFixture fixture;
    return fixture;
}

GameFixture::GameFixture() {
    driver.network.serve([this](const platform::HttpPost&) { return reply; });
    driver.start();
    fresh = driver.storage.contents;
}

void GameFixture::next() {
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
    expect(record->encode() == stored->second, "the stored record does not read back as itself");
}

} // namespace fuzz
