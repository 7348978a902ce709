/*
 * Checks the ordered Map, the conversions of Value, and the JSON reader and writer built on them.
 * Maps are compared by order as well as by content, since the order of entries must survive
 * erasing, copying and a trip through JSON. The JSON tests also cover the limits on depth, on the
 * number of values and on the time for many keys.
 */
#include "base/Json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace base {
namespace {

TEST(Map, KeepsOrderAndFindsNamesAsItGrowsAndShrinks) {
    for (const int size : {5, 17, 100}) {
        Map map;
        // Inserted from the highest down, so insertion order differs from numeric order and
        // sorting would be noticed.
        for (int i = size; i > 0; --i) {
            map[std::to_string(i)] = i;
        }
        map.sealedCount = 2;
        EXPECT_TRUE(map.erase(map.begin()->first));
        EXPECT_TRUE(map.erase("2"));
        EXPECT_FALSE(map.erase("2"));
        map["2"] = 2;

        const Map copy = map;
        // Only the first erased entry was sealed; "2" lay behind the sealed ones, so the count
        // falls from 2 to 1.
        EXPECT_EQ(copy.sealedCount, 1U);
        EXPECT_EQ(copy.begin()->second, size - 1);
        EXPECT_EQ(std::prev(copy.end())->first, "2");
        for (int i = 1; i <= size; ++i) {
            EXPECT_EQ(copy.get(std::to_string(i)), i < size ? Value(i) : Value());
        }
    }
}

TEST(Value, CanBeReplacedWithItsOwnMember) {
    Value value = Map{{"user", Map{{"name", std::string(40, 'x')}}}};
    // The source lives inside the value being overwritten, so the assignment must not destroy the
    // old content before it has taken the new.
    value = value["user"];
    value = value["name"];
    EXPECT_EQ(value, std::string(40, 'x'));
}

TEST(Value, Converts) {
    // Truth follows the type, not the number: the text "0" and an empty list are true, although
    // both convert to 0.
    const std::vector<std::tuple<Value, bool, double, std::string>> cases{
        {{}, false, 0, "null"},
        {true, true, 1, "true"},
        {"", false, 0, ""},
        {"0", true, 0, "0"},
        {" 12 ", true, 12, " 12 "},
        {"cod", true, 0, "cod"},
        {std::nan(""), false, 0, "NaN"},
        {List(), true, 0, "[]"}};
    for (const auto& [value, truth, number, text] : cases) {
        EXPECT_EQ(static_cast<bool>(value), truth) << text;
        EXPECT_EQ(value.toNumberOrZero(), number) << text;
        EXPECT_EQ(value.toText(), text);
    }
}

TEST(Json, KeepsOrderAndNumbers) {
    const std::string text =
        R"({"z":[1,-2.5,1e+21,10000000000000000000],"a":{"":null},"é\n":true})";
    EXPECT_EQ(toJson(parseJson(text).value()), text);
    // JSON has no infinity or NaN, so they are written as null, and a bad byte becomes U+FFFD.
    EXPECT_EQ(toJson(List{HUGE_VAL, std::nan(""), "a\xFF"}), "[null,null,\"a\uFFFD\"]");
}

TEST(Json, RefusesWhatIsNotJson) {
    for (const std::string& text : std::vector<std::string>{
             "", "{", "[1,]", "{a:1}", "1 2", "1e999", "\"\xFF\"", std::string("1\0x", 3),
             std::string(100'000, '[') + std::string(100'000, ']')}) {
        EXPECT_FALSE(parseJson(text)) << text.substr(0, 20);
    }
}

TEST(Json, StopsAtTheMostValuesAllowed) {
    // Four values: the list, its two elements and the map inside it; the key is no value.
    const std::string text = R"([1,{"a":2}])";
    EXPECT_FALSE(parseJson(text, 3));
    EXPECT_EQ(toJson(parseJson(text, 4).value()), text);
    std::string zeros = "[0";
    for (int i = 0; i < 1000; ++i) {
        zeros += ",0";
    }
    // There are 1001 zeros, and the list itself makes 1002 values, so the second limit is met
    // exactly.
    EXPECT_FALSE(parseJson(zeros + "]", 1000));
    EXPECT_TRUE(parseJson(zeros + "]", 1002));
}

// Were look-ups linear, this would outlast the time limit.
TEST(Json, TakesVeryManyKeys) {
    std::string text = "{";
    for (int i = 0; i < 300'000; ++i) {
        text += "\"" + std::to_string(i) + "\":0,";
    }
    // The key "7" comes a second time: the later value wins, and the number of entries stays the
    // same.
    const Value value = parseJson(text + "\"7\":1}").value();
    EXPECT_EQ(value.entries().size(), 300'000U);
    EXPECT_EQ(value["7"], 1);
}

} // namespace
} // namespace base
