/*
 * Takes player records to AMF3 and back, checking the stored form on the way out and the record on
 * the way in. storedForm gives the bytes as a generic map, so field order, type names and sealed
 * counts can be checked without the record's own decoder. Other cases feed hand-built maps and raw
 * bytes to decode, or go through set, where numbers are forced into the range of their field.
 */
#include "game/model/PlayerRecord.h"

#include "base/Amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

/// The stored form of a record, as the codec reads it back.
Map storedForm(const PlayerRecord& record) {
    // The decoded value is a temporary, so the map is handed back by value and not as a reference
    // into it.
    return base::decodeAmf3(record.encode()).entries();
}

TEST(PlayerRecordTest, IsSavedAsAPlayerWhoseDeclaredFieldsAreSealed) {
    PlayerRecord record;
    record.level = 7;
    record.attached["rate_no"] = 2;
    const Map stored = storedForm(record);

    EXPECT_EQ(stored.typeName, "Player");
    // The index checks below rely on this count: 35 sealed names put the last declared field at 34
    // and the attached rate_no at 35.
    ASSERT_EQ(stored.sealedCount, 35U);
    const std::vector<std::string> firstNames{"id", "gets", "level", "level_max", "last_save"};
    std::vector<std::string> names;
    for (const auto& [name, value] : stored) {
        names.push_back(name);
    }
    EXPECT_EQ(std::vector(names.begin(), names.begin() + 5), firstNames);
    EXPECT_EQ(names.at(34), "purchase");
    EXPECT_EQ(names.at(35), "rate_no");
    // A record without an id holds NaN, which is unequal even to itself, so an equality check
    // would fail here.
    EXPECT_TRUE(std::isnan(stored.get("id").toNumber()));
    EXPECT_EQ(stored.get("level"), Value(7));
    EXPECT_EQ(stored.get("avatar_id"), Value("male_av"));
    EXPECT_EQ(stored.get("settings"), Value(Map{{"music", 1}, {"sfx", 1}, {"alerts", 1}}));

    const Map& tap = stored.get("data")["Skill"]["0_sk"].entries();
    EXPECT_EQ(tap.typeName, "GameObject");
    ASSERT_EQ(tap.sealedCount, 5U);
    EXPECT_EQ(tap.get("id"), Value("0_sk"));
    EXPECT_TRUE(tap.get("name").isNull());
    EXPECT_TRUE(std::isnan(tap.get("last_purchased").toNumber()));
    EXPECT_EQ(tap.get("level"), Value(1));
    EXPECT_TRUE(stored.get("data")["Avatar"]["male_av"].map() != nullptr);
}

TEST(PlayerRecordTest, AnOlderRecordKeepsTheDefaultsOfWhatItLacks) {
    Map older{{"level", 37},
              {"gold_balance", 120.5},
              {"retired_field", "kept"},
              {"data", Map{{"Skill", Map{{"0_sk", Map{{"level", 4}}}}}}}};
    older.typeName = "Player";
    // Only level and gold_balance are sealed here, yet data must still reach its declared field:
    // decode has to go by name, not by place or by the present count of 35.
    older.sealedCount = 2;

    const auto record = PlayerRecord::decode(base::encodeAmf3(older));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->level, 37);
    EXPECT_EQ(record->level_max, 1);
    EXPECT_EQ(record->gold_balance, 120.5);
    EXPECT_EQ(record->attached.get("retired_field"), Value("kept"));
    // The stored groups replace the default ones whole.
    EXPECT_FALSE(record->data.has("Hero"));
    EXPECT_FALSE(record->data.has("Avatar"));
    PlayerRecord copy = *record;
    ASSERT_NE(copy.data.find("Skill", "0_sk"), nullptr);
    // The stored skill held just a level; its id is filled in from the key it is filed under.
    EXPECT_EQ(copy.data.find("Skill", "0_sk")->id, "0_sk");
    EXPECT_EQ(copy.data.find("Skill", "0_sk")->level(), 4);
}

TEST(PlayerRecordTest, AnythingButAPlayerIsNoRecord) {
    Map other{{"level", 3}};
    other.typeName = "GameObject";
    // The encoded samples fail for different reasons: a wrong type name, no type name, and a value
    // that is no map. Raw bytes must end in an empty result too, not in an exception.
    const std::vector<base::Bytes> samples{
        base::encodeAmf3(other), base::encodeAmf3(Value(Map{{"level", 3}})),
        base::encodeAmf3(Value(12)), base::Bytes{0x0a, 0x0b}, base::Bytes{0xff}};
    for (const base::Bytes& bytes : samples) {
        EXPECT_FALSE(PlayerRecord::decode(bytes));
    }
}

// The fraction is cut toward zero and the rest wraps modulo 2^32: 4294967297 is 2^32 + 1 and
// becomes 1, while 2147483648 is one past the largest int and becomes the smallest. Infinity gives
// 0. A plain cast cannot promise this, since converting an out-of-range double to int is undefined
// in C++.
TEST(PlayerRecordTest, StoresIntoIntFieldsCutTheFractionAndWrap) {
    struct Case {
        const char* field;
        double stored;
        int expected;
    };
    const Case cases[]{
        {"pearl_balance", 2.7, 2},
        {"mana_balance", -2.7, -2},
        {"pearl_total", 2'147'483'648.0, std::numeric_limits<int>::min()},
        {"mana_total", 4'294'967'297.0, 1},
        {"level_count", -2'147'483'649.0, std::numeric_limits<int>::max()},
        {"c_days", std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& each : cases) {
        PlayerRecord record;
        record.set(each.field, each.stored);
        EXPECT_EQ(record.number(each.field), each.expected) << each.field << " " << each.stored;
    }
}

TEST(PlayerRecordTest, FloatFieldsStopAtTheLargestFiniteNumber) {
    PlayerRecord record;
    record.set("gold_balance", std::numeric_limits<double>::infinity());
    record.set("gold_total", -std::numeric_limits<double>::infinity());
    EXPECT_EQ(record.gold_balance, std::numeric_limits<double>::max());
    EXPECT_EQ(record.gold_total, std::numeric_limits<double>::lowest());
    const auto loaded = PlayerRecord::decode(record.encode());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->gold_balance, std::numeric_limits<double>::max());
}

TEST(PlayerRecordTest, WhatIsOwedTravelsWithTheSaveButNotFromAServer) {
    PlayerRecord record;
    // Debts in one currency add up, so 40 and 2 are stored as a single gold entry of 42.
    record.ledger.owe(Currency::Gold, 40);
    record.ledger.owe(Currency::Gold, 2);
    record.ledger.owe(Currency::Pearl, 3);
    const Map stored = storedForm(record);
    EXPECT_EQ(stored.get("owed"), Value(Map{{"gold", 42}, {"pearl", 3}}));

    auto loaded = PlayerRecord::decode(record.encode());
    ASSERT_TRUE(loaded);
    double gold = 0;
    double pearls = 0;
    for (const Ledger::Debt& debt : loaded->ledger.takeAll()) {
        (debt.currency == Currency::Gold ? gold : pearls) += debt.amount;
    }
    EXPECT_EQ(gold, 42);
    EXPECT_EQ(pearls, 3);

    // A reply that echoes a record must not make its debts owed a second time.
    PlayerRecord replied;
    replied.set("owed", Map{{"gold", 42}});
    EXPECT_TRUE(replied.ledger.takeAll().empty());
    EXPECT_FALSE(replied.attached.contains("owed"));
}

} // namespace
} // namespace game
