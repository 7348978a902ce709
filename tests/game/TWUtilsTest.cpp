/*
 * Checks the helpers that turn numbers, durations, words and Android levels into text for display.
 * No game is started: each call depends on its arguments alone. The larger groups are tables of an
 * input and its expected text, walked by one loop that prints the input of a failing row, so a new
 * case needs only a new row.
 */
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

struct Shown {
    double value;
    const char* text;
};

TEST(TWUtilsTest, ShortNumbersRoundAfterTheirLastDivision) {
    // The unit is chosen before rounding and not changed after it: 999999 / 1000 is 999.999, which
    // becomes 1000K and not 1M. Below 1000 no decimals are shown; from there on up to two are,
    // without trailing zeros. Double letters run from AA at 1e15 in steps of 1000 to ZZ at 1e90,
    // and an exponent follows from 1e93.
    const Shown examples[] = {
        {0, "0"},
        {0.4, "0"},
        {7.5, "8"},
        {999, "999"},
        {999.5, "1000"},
        {1000, "1K"},
        {1234, "1.23K"},
        {15500, "15.5K"},
        {999994, "999.99K"},
        {999999, "1000K"},
        {123456789, "123.46M"},
        {1.5e9, "1.5B"},
        {4.2e12, "4.2T"},
        {1e15, "1AA"},
        {2.5e18, "2.5BB"},
        {3e21, "3CC"},
        {1e90, "1ZZ"},
        {1.5e93, "1.5+E93"},
        {-1500, "-1.5K"},
        {-0.4, "-0"},
        // An exact half of the stored value goes up, where printing would round it to even.
        {1.125, "1"},
        {1125, "1.13K"},
        {std::nan(""), "0"},
    };
    for (const auto& [value, text] : examples) {
        EXPECT_EQ(TWUtils::nf(value), text) << value;
    }
    // However large, it ends.
    EXPECT_EQ(TWUtils::nf(std::numeric_limits<double>::infinity()), "179.77+E306");
    // Infinity is written as the largest finite double, about 1.7977e308, with an exponent that is
    // a multiple of three; the sign is put in front.
    EXPECT_EQ(TWUtils::nf(-std::numeric_limits<double>::infinity()), "-179.77+E306");
}

TEST(TWUtilsTest, DurationsTakeAUnitOnlyWhenThereIsMoreThanOneOfIt) {
    struct Case {
        double value;
        TWUtils::NiceTimeOptions options;
        const char* text;
    };
    // Rows that set `now` to this give an absolute time. Only its distance from now counts, so
    // 14'399 seconds ahead and as many ago read alike.
    constexpr double NOW = 1'700'000'000;
    // Exactly 60 seconds are not yet a minute, so 3660 gives 1 hour and the 60 seconds left stay
    // seconds. The longest row adds up so: 1'000'000 less a week leaves 395'200, less 4 days
    // 49'600, less 13 hours 2'800, less 46 minutes 40. Fractions of a second are dropped, as 90.9
    // shows.
    const Case examples[] = {
        {0, {}, "0 seconds"},
        {1, {}, "1 second"},
        {60, {}, "60 seconds"},
        {90, {}, "1 minute 30 seconds"},
        {3600, {}, "60 minutes"},
        {3660, {}, "1 hour 60 seconds"},
        {86400, {}, "24 hours"},
        {90061, {}, "1 day 1 hour"},
        {7200, {.depth = 1, .shortNames = true}, "2 hrs"},
        {NOW + 14'399, {.depth = 2, .now = NOW, .shortNames = true}, "3 hrs 59 mins 59 secs"},
        {NOW - 14'399, {.depth = 2, .now = NOW, .shortNames = true}, "3 hrs 59 mins 59 secs"},
        {1'000'000, {.depth = 2, .shortNames = true}, "1 week 4 days 13 hrs 46 mins 40 secs"},
        {90.9, {}, "1 minute 30 seconds"},
        // A year or more is a point in time.
        {365 * 86'400, {.now = 365 * 86'400 + 5}, "5 seconds"},
        {365 * 86'400 - 1, {.depth = 1, .now = 1}, "11 months"},
    };
    for (const auto& [value, options, text] : examples) {
        EXPECT_EQ(TWUtils::niceTime(value, options), text) << value;
    }
}

TEST(TWUtilsTest, CountdownsAndPercentages) {
    EXPECT_EQ(TWUtils::secsToNice(75), "01:15");
    EXPECT_EQ(TWUtils::secsToNice(0), "00:00");
    EXPECT_EQ(TWUtils::secsToNice(754), "12:34");
    // Minutes do not turn into hours, and they take a third digit when needed.
    EXPECT_EQ(TWUtils::secsToNice(6000), "100:00");

    EXPECT_EQ(TWUtils::niceRound(12.5), "12.5");
    // At most four decimals are kept, and a whole number gets none.
    EXPECT_EQ(TWUtils::niceRound(0.123456), "0.1235");
    EXPECT_EQ(TWUtils::niceRound(100), "100");
}

TEST(TWUtilsTest, PluralsFollowTheFirstRuleThatFits) {
    // Neighbouring rows guard against rules that reach too far: "ox" has its own plural but "box"
    // does not share it, "ruby" changes its y while "day" and a lone "y" keep theirs. In
    // "vertixes" the part "vertix" becomes "vertices" and the final "es" stays, hence the odd
    // result.
    const std::pair<const char*, const char*> words[] = {
        {"boss", "bosses"},
        {"Boss", "Bosses"},
        {"fish", "fish"},
        {"Sheep", "Sheep"},
        {"pearl", "pearls"},
        {"fisherman", "fishermen"},
        {"child", "children"},
        {"person", "people"},
        {"quiz", "quizzes"},
        {"ox", "oxen"},
        {"box", "boxes"},
        {"mouse", "mice"},
        {"matrix", "matrices"},
        {"index", "indices"},
        {"vertex", "vertices"},
        // Found inside the word too, and changed where it stands.
        {"Matrixboard", "Matricesboard"},
        {"vertixes", "verticeses"},
        {"appendix", "appendixes"},
        {"sex", "sexes"},
        {"church", "churches"},
        {"kiss", "kisses"},
        {"dish", "dishes"},
        {"soliloquy", "soliloquies"},
        {"ruby", "rubies"},
        {"day", "days"},
        {"y", "ys"},
        {"archive", "archives"},
        {"knife", "knives"},
        {"giraffe", "giraffes"},
        {"wolf", "wolves"},
        {"scarf", "scarves"},
        {"leaf", "leaves"},
        {"thief", "thieves"},
        {"roof", "roofs"},
        {"crisis", "crises"},
        {"datum", "data"},
        {"medium", "media"},
        {"album", "albums"},
        {"tomato", "tomatoes"},
        {"hero", "heroes"},
        {"photo", "photos"},
        {"bus", "buses"},
        {"alias", "aliases"},
        {"status", "statuses"},
        {"octopus", "octopi"},
        {"axis", "axes"},
        {"virus", "viruses"},
        {"gas", "gas"},
        {"deckhand", "deckhands"},
    };
    for (const auto& [singular, plural] : words) {
        EXPECT_EQ(TWUtils::pluralize(singular), plural) << singular;
    }

    EXPECT_EQ(TWUtils::pluralizeIf(1, "boss"), "1 boss");
    EXPECT_EQ(TWUtils::pluralizeIf(2, "Boss"), "2 Bosses");
    // Only 1 takes the singular; 0 is plural.
    EXPECT_EQ(TWUtils::pluralizeIf(0, "pearl"), "0 pearls");
    EXPECT_EQ(TWUtils::pluralizeIf(3, "fish"), "3 fish");

    EXPECT_EQ(TWUtils::objectToNice({{"pearl", 500}}), "500 pearls");
    EXPECT_EQ(TWUtils::objectToNice({{"fish", 3}, {"boss", 1}, {"pearl", 2}}),
              "3 fish, 1 boss & 2 pearls");
    // The amount is cut and not rounded, so 2.9 pearls are never shown as 3.
    EXPECT_EQ(TWUtils::objectToNice({{"pearl", 2.9}}), "2 pearls");
    EXPECT_EQ(TWUtils::objectToNice({}), "");
}

TEST(TWUtilsTest, CapitalsCountCharacters) {
    EXPECT_EQ(TWUtils::ucwords("isla de la mar"), "Isla De La Mar");
    // The number is a length that a word must exceed to get its capital: "de" and "la" have two
    // characters and stay small.
    EXPECT_EQ(TWUtils::ucwords("isla de la mar", 2), "Isla de la Mar");
    EXPECT_EQ(TWUtils::ucwords("ön är öga", 2, "sv"), "ön är Öga");
    // "ın" is two characters, though four bytes.
    EXPECT_EQ(TWUtils::ucwords("ın ıssız", 2, "tr"), "ın Issız");
    // Turkish capitals are Turkish: the dotted i keeps its dot.
    EXPECT_EQ(TWUtils::ucwords("iskele ile", 0, "tr"), "İskele İle");
    // Both blanks survive, so the text is not split and joined again with single ones.
    EXPECT_EQ(TWUtils::ucwords("two  blanks"), "Two  Blanks");
}

TEST(TWUtilsTest, WordWrapBreaksNearestToTheWidth) {
    // The end of the text competes with the blanks. For width 5 the blank at 3 is nearer than the
    // end at 10, so the line breaks; for width 8 the end is only 2 away and the text stays whole.
    EXPECT_EQ(TWUtils::wordWrap("Tap Damage", 5), "Tap\nDamage");
    EXPECT_EQ(TWUtils::wordWrap("Tap Damage", 8), "Tap Damage");
    // The blanks at 7 and 9 are equally near to 8, and the earlier one is taken.
    EXPECT_EQ(TWUtils::wordWrap("a b c d e f g h", 8), "a b c d\ne f g h");
    EXPECT_EQ(TWUtils::wordWrap("Extraordinary things", 10), "Extraordinary\nthings");
    EXPECT_EQ(TWUtils::wordWrap(" Supercalifragilistic ", 3), " Supercalifragilistic ");
    EXPECT_EQ(TWUtils::wordWrap("|Hire Deckhand|", 6), "Hire\nDeckhand");
    // Characters, not bytes.
    EXPECT_EQ(TWUtils::wordWrap("Öl är gött", 6), "Öl är\ngött");

    EXPECT_EQ(StringUtil::trim("|abc|"), "abc");
    // Blanks and bars are stripped from both ends in any mixture, while the blank inside stays.
    EXPECT_EQ(StringUtil::trim(" \t|a b| \n"), "a b");
    EXPECT_EQ(StringUtil::trim("||"), "");
}

TEST(TWUtilsTest, AndroidLevelsHaveTheirVersionNames) {
    // The names cover levels 5 to 23; the neighbours 4 and 24 and a negative level have to give
    // "N/A".
    EXPECT_EQ(TWUtils::sdkToVersion(5), "2.0");
    EXPECT_EQ(TWUtils::sdkToVersion(10), "2.3.3-4");
    EXPECT_EQ(TWUtils::sdkToVersion(20), "4.4W");
    EXPECT_EQ(TWUtils::sdkToVersion(23), "6.0");
    EXPECT_EQ(TWUtils::sdkToVersion(24), "N/A");
    EXPECT_EQ(TWUtils::sdkToVersion(4), "N/A");
    EXPECT_EQ(TWUtils::sdkToVersion(-1), "N/A");
}

} // namespace
} // namespace game
