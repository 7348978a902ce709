/*
 * Checks the AMF3 encoder and decoder against byte sequences written by hand. Two tables pair such
 * bytes with the values they stand for: one is tested in both directions, the other only for
 * reading. The tables then serve again as raw material for truncated and damaged input. The
 * remaining tests build input that is tiny but expands enormously or nests too deeply, and check
 * that the encoder stops before it writes something the decoder would refuse.
 */
#include "base/Amf3.h"

#include "base/Error.h"
#include "base/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>

namespace base {
namespace {

/// Words are bytes in hexadecimal, or letters after an apostrophe.
Bytes bytes(const std::string& words) {
    Bytes result;
    std::istringstream stream(words);
    for (std::string word; stream >> word;) {
        // 'cod gives the three bytes 63 6F 64. A word ends at white space, so such text cannot
        // contain any.
        if (word[0] == '\'') {
            result.insert(result.end(), word.begin() + 1, word.end());
        } else {
            result.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
        }
    }
    return result;
}

// The first sealedCount entries are the sealed members, so the order of the map's entries matters.
Map typed(const char* name, std::size_t sealedCount, Map map) {
    map.typeName = name;
    map.sealedCount = sealedCount;
    return map;
}

Value wrapped(Value value, int times) {
    for (int i = 0; i < times; ++i) {
        value = Map{{"in", value}};
    }
    return value;
}

using Cases = std::vector<std::pair<std::string, Value>>;

// Integers carry seven bits a byte, the high bit meaning that more follow, and a fourth byte
// counts in full: 81 00 is 1 * 128 + 0. That leaves 29 bits with sign, so 268435456 must become a
// double. In lengths the lowest bit tells inline data from a reference: 07 is a text of 3 bytes,
// 00 the first text seen.
const Cases BOTH_WAYS{
    {"01", {}},
    {"02", false},
    {"03", true},
    {"04 7F", 127},
    {"04 81 00", 128},
    {"04 81 80 00", 16384},
    {"04 FF FF 7F", 2097151},
    {"04 80 C0 80 00", 2097152},
    {"04 BF FF FF FF", 268435455},
    {"04 FF FF FF FF", -1},
    {"04 C0 80 80 00", -268435456},
    {"05 41 B0 00 00 00 00 00 00", 268435456},
    {"05 3F F8 00 00 00 00 00 00", 1.5},
    {"05 80 00 00 00 00 00 00 00", -0.0},
    {"05 7F F8 00 00 00 00 00 00", std::nan("")},
    // The empty string takes no place among the references.
    {"09 09 01  06 01  06 07 'cod  06 01  06 00", List{"", "cod", "", "cod"}},
    {"0A 0B 01  03 'a 04 01  03 'b 06 00  01", Map{{"a", 1}, {"b", "a"}}},
    {"09 05 01  0A 1B 09 'Boat 05 'id 04 01 03 'x 03 01  0A 01 04 02 01",
     List{typed("Boat", 1, {{"id", 1}, {"x", true}}), typed("Boat", 1, {{"id", 2}})}},
    {"0A 2B 01 03 'a 01  04 01 04 02  03 'b 04 03 01", Map{{"a", 1}, {"", 2}, {"b", 3}}},
};

// Only reading is tested for these, since a Value does not keep the form it came in: a date
// becomes its number, bytes become a list, and the key 5 of a dictionary becomes the text "5".
const Cases FROM_OTHERS{
    {"00", {}},
    {"0A 13 03 'T 03 'a 04 01", typed("T", 1, {{"a", 1}})},
    {"09 03 03 'k 03 01 04 07", Map{{"k", true}, {"0", 7}}},
    {"08 01 40 8F 40 00 00 00 00 00", 1000},
    {"09 07 01  07 09 '<a/>  0B 09 '<b/>  0B 04", List{"<a/>", "<b/>", "<b/>"}},
    {"0C 05 00 FF", List{0, 255}},
    {"0D 03 00 FF FF FF FE", Value(List(1, -2))},
    {"0E 03 01 FF FF FF FE", Value(List(1, 4294967294U))},
    {"0F 03 00 3F F8 00 00 00 00 00 00", Value(List(1, 1.5))},
    {"10 05 00 03 '* 03 06 00", List{true, "*"}},
    {"11 03 00 04 05 06 03 'v", Map{{"5", "v"}}},
    // Following a reference must not renumber the strings, traits and objects that come after it.
    {"09 0B 01  0A 0B 01 03 'a 09 01 01 01  0A 02  0A 13 03 'T 03 'b 06 04  0A 05 03  0A 06",
     List{Map{{"a", List()}}, Map{{"a", List()}}, typed("T", 1, {{"b", "b"}}),
          typed("T", 1, {{"b", true}}), typed("T", 1, {{"b", "b"}})}},
};

TEST(Amf3, WritesAndReadsTheBytesOfTheStandard) {
    for (const auto& [words, value] : BOTH_WAYS) {
        EXPECT_EQ(encodeAmf3(value), bytes(words)) << words;
        EXPECT_EQ(decodeAmf3(bytes(words)), value) << words;
        // Compares bytes once more after a round trip, so that a detail which the equality of
        // values might overlook has to survive too.
        EXPECT_EQ(encodeAmf3(decodeAmf3(bytes(words))), bytes(words)) << words;
    }
}

TEST(Amf3, ReadsWhatOnlyOthersWrite) {
    for (const auto& [words, value] : FROM_OTHERS) {
        EXPECT_EQ(decodeAmf3(bytes(words)), value) << words;
    }
}

TEST(Amf3, RefusesEveryTruncationAndSurvivesDamage) {
    // The fixed seed repeats the same damage in every run, so a failure can be reproduced.
    std::mt19937 random(1);
    for (const Cases& cases : {BOTH_WAYS, FROM_OTHERS}) {
        for (const auto& [words, value] : cases) {
            const Bytes whole = bytes(words);
            // Covers each proper prefix, the empty one included.
            for (std::size_t size = 0; size < whole.size(); ++size) {
                EXPECT_THROW(decodeAmf3(ByteSpan(whole).first(size)), Error) << words;
            }
            for (int round = 0; round < 300; ++round) {
                Bytes damaged = whole;
                damaged[random() % whole.size()] = static_cast<std::uint8_t>(random());
                Value read;
                // Damage may still leave readable bytes. Then the value must survive being written
                // and read again; any exception other than Error fails the test.
                try {
                    read = decodeAmf3(damaged);
                } catch (const Error&) {
                    continue;
                }
                EXPECT_EQ(decodeAmf3(encodeAmf3(read)), read);
            }
        }
    }
}

TEST(Amf3, RefusesHostileInput) {
    std::string deep;
    // Each group opens a list of one element, so this nests 100,000 levels and has to end in an
    // Error, not in an exhausted stack.
    for (int i = 0; i < 100'000; ++i) {
        deep += "09 03 01 ";
    }
    // Each list holds the one before it twice.
    std::ostringstream doubling;
    // 79 announces 60 elements. The outer list is object 0 and the empty one object 1, so list i
    // is referred to as 2 * i. Written out in full, the last would hold 2^59 copies of the empty
    // list.
    doubling << "09 79 01  09 01 01" << std::hex;
    for (int i = 1; i < 60; ++i) {
        doubling << " 09 05 01 09 " << 2 * i << " 09 " << 2 * i;
    }
    // A list of 24576 elements that all refer to one text of 65536 bytes: about 115 kB of input
    // would become 1.6 GB of text.
    std::string repeatedText = "09 83 80 01 01  06 88 80 01 '" + std::string(65536, 'x');
    for (int i = 1; i < 24576; ++i) {
        repeatedText += " 06 00";
    }

    for (const std::string& words :
         std::vector<std::string>{"12", "06 00", "0A 01", "09 02", "0A 07 03 'T", "09 03 01 09 00",
                                  "0A 0B 01 03 'a 0A 00 01", "06 FF FF FF FF", "09 FF FF FF FF 01",
                                  "0A FF FF FF F3 01", "0C FF FF FF FF", "0F FF FF FF FF 00",
                                  "11 FF FF FF FF 00", deep + "01", doubling.str(), repeatedText}) {
        EXPECT_THROW(decodeAmf3(bytes(words)), Error) << words.substr(0, 40);
    }
}

TEST(Amf3, WritesNothingThatItCannotRead) {
    std::string text = "1";
    // Adds brackets until the parser refuses, which leaves the deepest JSON that it accepts. Even
    // inside 32 more maps this must still pass through AMF3, so the two depth limits have to keep
    // that distance.
    while (parseJson("[" + text + "]")) {
        text = "[" + text + "]";
    }
    const Value record = wrapped(*parseJson(text), 32);
    EXPECT_EQ(decodeAmf3(encodeAmf3(record)), record);

    const Value item = typed("Boat", 1, {{"id", std::string(1'000'000, 'x')}, {"more", List(9)}});
    // The first grows in depth, the second in total size.
    const std::function<Value(int)> growths[]{[](int size) { return wrapped(1, size); },
                                              [&](int size) { return List(size, item); }};
    for (const auto& grow : growths) {
        Bytes largest;
        // When encodeAmf3 throws, the assignment does not happen, so largest keeps the last
        // encoding that was accepted.
        EXPECT_THROW(
            for (int size = 1; size < 1000; ++size) { largest = encodeAmf3(grow(size)); }, Error);
        EXPECT_NO_THROW(decodeAmf3(largest));
    }
}

} // namespace
} // namespace base
