/*
 * Feeds small XML documents to the catalogue and checks how attribute text turns into typed
 * values, how child elements turn into maps, and how an id is found by its suffix without naming a
 * group. A bad entry ends a read with an exception, and what was read before it stays usable. The
 * last test starts a game and makes its lookups through Game::getAsset(), which also reports a
 * null id to the server.
 */
#include "game/Catalogue.h"

#include "GameDriver.h"
#include "base/Error.h"
#include "base/Unicode.h"
#include "game/model/GameObject.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace game::testing {
namespace {

// The document is gone when this returns, so the catalogue must hold its own copies of whatever it
// read. A parse error is reported but does not stop the helper.
Catalogue read(const char* xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    Catalogue catalogue;
    catalogue.read(document);
    return catalogue;
}

TEST(CatalogueTest, AttributesBecomeNumbersOnlyWhenTheyReadAsOne) {
    const Catalogue catalogue = read(R"(<xml><Fish>
        <asset id="a_fi" fps="18" from="0" name="0.0" w="00" x="-0" y="" z="1e3" hex="0x1F"
               neg=" -2 " frac="0.25" word="5 fish" inf="Infinity"
               amp="Fish &amp; Chips" quote="&quot;Ahoy&lt;" tab="a&#9;b" />
    </Fish></xml>)");
    const GameObject& fish = *catalogue.find("a_fi");
    EXPECT_EQ(fish.group, "Fish");
    EXPECT_TRUE(fish.is_asset);
    // The name is compared as text and stays as written, "0.0".
    EXPECT_EQ(fish.name, "0.0");
    // Plain, exponent, hexadecimal and blank-padded numbers are converted. Text stays text when it
    // is empty, has a needless zero or sign as in "00" and "-0", carries further words, or spells
    // out infinity.
    const std::pair<const char*, Value> fields[] = {
        {"fps", 18},
        {"from", 0},
        {"w", "00"},
        {"x", "-0"},
        {"y", ""},
        {"z", 1000},
        {"hex", 31},
        {"neg", -2},
        {"frac", 0.25},
        {"word", "5 fish"},
        {"inf", "Infinity"},
        // As they would be written back into an attribute, which the device font reads as HTML.
        {"amp", "Fish &amp; Chips"},
        {"quote", "&quot;Ahoy&lt;"},
        {"tab", "a&#x9;b"},
    };
    for (const auto& [name, value] : fields) {
        EXPECT_EQ(fish.get(name), value) << name;
    }
}

TEST(CatalogueTest, JsonAttributesAndChildElementsBecomeMaps) {
    const Catalogue catalogue = read(R"(<xml>
        <LangFormat><asset id="Hire_RPS_lf" format="{Hire}:{br}+$RPS$ {RPS}" /></LangFormat>
        <Achievement><asset id="catch_ac" calc="[1, 2]">
            <amount id="10" rewards='{"pearl": 5}' />
            <note />
            <amount id="100" rewards="{broken" label="a &amp; b" />
        </asset></Achievement>
    </xml>)");
    // Opens with a brace like a JSON map but is not one, and is kept as plain text. The costs of
    // "{gold: 1}" in a later test end the read instead.
    EXPECT_EQ(catalogue.find("Hire_RPS_lf")->get("format"), "{Hire}:{br}+$RPS$ {RPS}");
    const GameObject& achievement = *catalogue.find("catch_ac");
    EXPECT_EQ(achievement.get("calc"), Value(List{1, 2}));
    const Value& amounts = achievement.get("amount");
    ASSERT_TRUE(amounts.map());
    // Two entries, but under the keys 0 and 2, because the note between them takes up number 1.
    EXPECT_EQ(amounts.map()->size(), 2U);
    // Numbered by place among all children; sub-record values are never numbers.
    EXPECT_EQ(amounts["0"]["id"], "10");
    EXPECT_EQ(amounts["0"]["rewards"], Value(Map{{"pearl", 5}}));
    EXPECT_EQ(amounts["2"]["id"], "100");
    // In a child element, text that fails to parse as JSON is kept as it stands.
    EXPECT_EQ(amounts["2"]["rewards"], "{broken");
    EXPECT_EQ(amounts["2"]["label"], "a &amp; b");
    // An element without attributes still leaves a trace, as an empty map.
    EXPECT_EQ(achievement.get("note"), Value(Map()));
}

TEST(CatalogueTest, ASuffixBelongsToTheFirstGroupThatUsesIt) {
    const Catalogue catalogue = read(R"(<xml>
        <Langs><asset id="en_la" name="English" /></Langs>
        <Fish><asset id="gala_la" name="Odd" /><asset id="miny_fi" /><asset id="miny_fi" name="Again" /></Fish>
        <upgradeTranslation><asset id="tapDamage" /></upgradeTranslation>
    </xml>)");
    EXPECT_EQ(catalogue.find("en_la")->name, "English");
    // Langs came first and owns the suffix _la, so this fish can be found only by naming its
    // group.
    EXPECT_EQ(catalogue.find("gala_la"), nullptr);
    EXPECT_EQ(catalogue.find("Fish", "gala_la")->name, "Odd");
    // A later entry of an id replaces the earlier one, and the order lists both.
    EXPECT_EQ(catalogue.find("miny_fi")->name, "Again");
    EXPECT_EQ(catalogue.order.at("Fish"),
              (std::vector<std::string>{"gala_la", "miny_fi", "miny_fi"}));
    // The upgrade table's ids are suffixed like any other, by chance.
    EXPECT_EQ(catalogue.find("tapDamage"), catalogue.find("upgradeTranslation", "tapDamage"));
    // The comparison above would also hold for two null results, so the entry is checked on its
    // own.
    EXPECT_NE(catalogue.find("upgradeTranslation", "tapDamage"), nullptr);
    EXPECT_EQ(catalogue.find("x"), nullptr);
    EXPECT_EQ(catalogue.find(""), nullptr);
}

TEST(CatalogueTest, AReadEndsAtTheFirstBadEntryAndKeepsWhatCameBefore) {
    // Costs that are not valid JSON, an entry without an id, and an id of just "12".
    const char* const broken[] = {
        R"(<asset id="c_sk" costs="{gold: 1}" />)",
        R"(<asset name="nameless" />)",
        R"(<asset id="12" />)",
    };
    for (const char* entry : broken) {
        SCOPED_TRACE(entry);
        pugi::xml_document document;
        const std::string xml =
            std::string(
                R"(<xml><Fish><asset id="a_fi" /></Fish><Rare><asset id="b_ra" /></Rare>)") +
            R"(<Skill><asset id="a_sk" />)" + entry + R"(<asset id="d_sk" /></Skill></xml>)";
        ASSERT_TRUE(document.load_string(xml.c_str()));
        Catalogue catalogue;
        EXPECT_THROW(catalogue.read(document), base::Error);
        EXPECT_NE(catalogue.find("a_fi"), nullptr);
        EXPECT_NE(catalogue.find("b_ra"), nullptr);
        EXPECT_NE(catalogue.find("a_sk"), nullptr);
        // The read does not skip the bad entry and go on: what follows it is missing, even within
        // the same group.
        EXPECT_EQ(catalogue.find("d_sk"), nullptr);
    }
}

TEST(CatalogueTest, TheShippedCatalogueIsLookedUpBySuffix) {
    GameDriver run;
    run.start();
    const GameObject* fish = Game::getAsset("miny_fi");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->group, "Fish");

    const std::vector<GameObject*> levels = run.game().data.inOrder("Level");
    ASSERT_FALSE(levels.empty());
    const Value& fishIds = levels[0]->get("fish_ids");
    ASSERT_TRUE(fishIds.map());
    EXPECT_EQ(fishIds.map()->size(), 4U);
    for (const auto& [key, id] : *fishIds.map()) {
        // Every fish that the first level names must exist in the catalogue.
        EXPECT_NE(Game::getAsset(id), nullptr) << key;
    }
    EXPECT_EQ(Game::getAsset("Hire_RPS_lf")->get("format"), "{Hire}:{br}+$RPS$ {RPS}");
    EXPECT_EQ(run.game().data.group("Langs").size(), 18U);

    // Drops the posts of the start, so that those looked at below come from the lookups alone.
    run.network.posts.clear();
    EXPECT_EQ(Game::getAsset("nobody_fi"), nullptr);
    EXPECT_TRUE(run.network.posts.empty()) << "a missing id is no failure";
    // A null id also gives null but, unlike an unknown one, it is reported to the server, with
    // exactly one post.
    EXPECT_EQ(Game::getAsset(Value()), nullptr);
    const auto reported = [&](const platform::HttpPost& post) {
        return post.url.find("what=e&what2=Game%3A%3AgetAsset") != std::string::npos;
    };
    EXPECT_EQ(std::ranges::count_if(run.network.posts, reported), 1);
}

} // namespace
} // namespace game::testing
