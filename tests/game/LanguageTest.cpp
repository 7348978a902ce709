#include "game/util/Language.h"

#include "GameDriver.h"
#include "LocalServer.h"
#include "base/Json.h"
#include "base/Url.h"
#include "game/display/NiceText.h"
#include "game/model/GameObject.h"
#include "game/model/Skill.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() { run.start(); }

    /// Every text of the scene that shows now.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        const std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& object) {
            if (const auto* text = dynamic_cast<const NiceText*>(&object)) {
                texts.push_back(text->getText());
            }
            if (const auto* group = dynamic_cast<const Sprite*>(&object)) {
                for (const auto& child : group->children()) {
                    visit(*child);
                }
            }
        };
        visit(run.game());
        return texts;
    }

    GameDriver run;
};

TEST_F(LanguageTest, CurlyWordsAreTranslatedUntilNoneIsLeft) {
    using Language::translateCurlies;
    EXPECT_EQ(translateCurlies("{Settings}"), "Settings");
    EXPECT_EQ(translateCurlies("{No such words}"), "`No such words`");
    EXPECT_EQ(translateCurlies("Pay {amount}{br}{blue} {orange}"), "Pay {amount}\n#00b0d9 #e25711");
    EXPECT_EQ(translateCurlies("{} {br"), "{} {br");
    // What a translation brings in is translated in turn.
    EXPECT_EQ(translateCurlies("{Sticker_MOST_POPULAR}"), "MOST\nPOPULAR!");

    run.game().lang = "sv";
    EXPECT_EQ(translateCurlies("{Settings}"), "Alternativ");
    run.game().lang = "zh_cn";
    EXPECT_EQ(translateCurlies("{Settings}"), "设置");
    // A language without its file speaks English.
    run.game().lang = "xx";
    EXPECT_EQ(translateCurlies("{Settings}"), "Settings");
}

TEST_F(LanguageTest, PlaceholdersAreFilledFromTheValuesThenTheTable) {
    using Language::translateDollars;
    EXPECT_EQ(translateDollars("Costs $COSTS$, have $HAVE$", {{"COSTS", 5}, {"HAVE", 0}}),
              "Costs 5, have 0");
    EXPECT_EQ(translateDollars("Costs $COSTS$, have $HAVE$", {{"COSTS", 5}}), "Costs 5, have HAVE");
    EXPECT_EQ(translateDollars("$HAVE$ $Settings$", {{"HAVE", ""}}), "HAVE ~Settings~");
    EXPECT_EQ(translateDollars("Costs $COSTS$", {}), "Costs $COSTS$");
    // The lone sign pairs with the placeholder's first one.
    EXPECT_EQ(translateDollars("$5 for $NAME$", {{"NAME", "Bob"}}), "5 for NAME$");
    EXPECT_EQ(translateDollars("$A$ and $B$", {{"A", "$B$"}, {"B", 7}}), "7 and 7");
    EXPECT_EQ(translateDollars("$ASSET_NAME$ Level $N$", {{"asset_id", "miny_fi"}, {"N", 3}}),
              "Miny Level 3");
    EXPECT_EQ(translateDollars("$ASSET_NAME$", {{"asset_id", "nobody_fi"}}), "~nobody_fi~");
    EXPECT_EQ(Game::getAsset("miny_fi")->nameI18n(), "Miny");

    // A text that refers to itself ends all the same.
    const std::string endless = translateDollars("$A$", {{"A", "$A$$A$"}});
    EXPECT_LE(endless.size(), 40'000U);
}

TEST_F(LanguageTest, OtherLanguagesAreCapitalisedAndFlaggedTextsShoutInAll) {
    const Translations::Table& swedish = run.game().i18n.table("sv");
    EXPECT_EQ(swedish.at("rareChance-nice-name"), "Chans på Sällsynt Fisk");
    EXPECT_EQ(swedish.at("goldAmount10x"), "Chans på 10x Guld: $AMOUNT$%");
    EXPECT_EQ(swedish.at("Alert_BOSS"), "BOSS");
    const Translations::Table& english = run.game().i18n.table("en");
    EXPECT_EQ(english.at("Alert_BOSS"), "BOSS");
    EXPECT_EQ(english.at("Settings"), "Settings");
    EXPECT_EQ(run.game().i18n.wordWrapLines("Buy Next Power"), 2);
    EXPECT_EQ(run.game().i18n.wordWrapLines("Settings"), 0);
}

TEST_F(LanguageTest, ASwitchRetranslatesEveryTextSavesAndSaysSo) {
    const std::vector<std::string> english = shownTexts();
    ASSERT_NE(std::ranges::find(english, "Tap Damage"), english.end());
    const int writes = run.storage.writeCount;

    Language::updatedLanguage(*Game::getAsset("sv_la"));
    EXPECT_EQ(run.game().lang, "sv");
    EXPECT_EQ(run.player().settings["lang"], "sv");
    EXPECT_GT(run.storage.writeCount, writes);
    run.advance(0.5);
    const std::vector<std::string> swedish = shownTexts();
    EXPECT_EQ(std::ranges::find(swedish, "Tap Damage"), swedish.end());
    EXPECT_NE(std::ranges::find(swedish, Game::getAsset("sv_la")->name), swedish.end());

    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.game().lang, "sv");
}

/// What the game reported to its server of the language tables' failures.
std::vector<std::string> tableReports(const GameDriver& run) {
    std::vector<std::string> messages;
    for (const auto& post : run.network.posts) {
        if (base::unescapeText(post.url).find("?what=e&what2=Language::parseI18n&") ==
            std::string::npos) {
            continue;
        }
        for (const auto& [name, value] : post.form) {
            if (name == "json") {
                messages.push_back(
                    base::parseJson(value).value_or(Value())["data"]["msg"].toText());
            }
        }
    }
    return messages;
}

TEST(LanguageTablesTest, ABrokenTableIsReportedAtStartAndTheOthersAreStillRead) {
    GameDriver run;
    run.files.set("data/i18n_de.json", R"({"Settings": {"message": "Einstell)");
    run.start();
    // The player speaks English and has not yet asked for German.
    ASSERT_EQ(run.game().lang, "en");
    EXPECT_EQ(tableReports(run), std::vector<std::string>{"i18n_de.json cannot be read"});

    // German gives way to English, and the languages after it speak their own.
    run.game().lang = "de";
    EXPECT_EQ(Language::translateCurlies("{Settings}"), "Settings");
    run.game().lang = "sv";
    EXPECT_EQ(Language::translateCurlies("{Settings}"), "Alternativ");
    run.game().lang = "zh_hk";
    EXPECT_EQ(Language::translateCurlies("{Settings}"), "設定");
}

// A phone that hides its addresses is a new player to the server whenever it asks for an id
// without one, so a report raised before the record is loaded must not ask.
TEST(LanguageTablesTest, AReportBeforeTheRecordIsLoadedLeavesAReturningPlayerItsId) {
    LocalServer server{"broken-table"};
    GameDriver run;
    run.network.adapters.clear();
    run.network.serve([&](const platform::HttpPost& post) { return server.answer(post); });
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    const double id = run.player().id;
    run.advance(3);

    run.files.set("data/i18n_de.json", R"({"Settings": {"message": "Einstell)");
    for (int start = 0; start < 2; ++start) {
        run.restart();
        run.waitForGame();
        run.advance(3);
        EXPECT_EQ(run.player().id, id);
    }
    EXPECT_EQ(tableReports(run).size(), 2);
    EXPECT_EQ(server.database().first("SELECT count(*) FROM players").toNumber(), 1);
    const auto asked = std::ranges::count_if(run.network.posts, [](const auto& post) {
        return post.url.find("?what=getId") != std::string::npos;
    });
    EXPECT_EQ(asked, 0);
}

// So does a prestige's rebuild, whose tables are read before the new game root loads the record.
TEST(LanguageTablesTest, AReportDuringARebuildAsksForNoIdBesideTheStartsOwn) {
    LocalServer server{"broken-table-rebuild"};
    GameDriver run;
    run.network.adapters.clear();
    // The first start found no server, so the record has no id yet.
    run.start();
    ASSERT_FALSE(run.player().id > 0);
    run.network.serve([&](const platform::HttpPost& post) { return server.answer(post); });
    run.changeNetwork(true);
    run.advance(1);

    run.files.set("data/i18n_de.json", R"({"Settings": {"message": "Einstell)");
    GameObject({{"id", Skill::PRESTIGE}, {"prestige", 5}}).purchase();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    run.advance(3);
    EXPECT_EQ(tableReports(run).size(), 1);
    EXPECT_EQ(server.database().first("SELECT count(*) FROM players").toNumber(), 1);
    EXPECT_EQ(server.database().first("SELECT id FROM players").toNumber(), run.player().id);
}

} // namespace
} // namespace game::testing
