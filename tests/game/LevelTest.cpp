#include "game/model/Level.h"

#include "GameDriver.h"
#include "WranglePlay.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Boss.h"
#include "game/model/Rules.h"
#include "game/util/GameImage.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <tuple>

namespace game::testing {
namespace {

/// The texts of a layer that show now.
std::vector<std::string> textsOn(const Sprite& layer) {
    std::vector<std::string> texts;
    for (const auto& text : layer.childrenOf<NiceText>()) {
        // A translated banner line stands between blanks.
        texts.emplace_back(StringUtil::trim(text->getText()));
    }
    return texts;
}

TEST(LevelTest, ANewPlayerFishesThroughTheFirstLocationAndIsWelcomedToTheNext) {
    GameDriver run;
    run.start();
    Angler angler(run);
    ASSERT_EQ(run.player().level, 1);
    ASSERT_EQ(run.game().level->art, "shipwreck_le");

    bool sawSecondLocationBanner = false;
    int bossesCaught = 0;
    for (int targets = 0; targets < 200 && run.player().level < 6; ++targets) {
        if (Angler::showing(*run.game()._fightButton)) {
            angler.tapOn(*run.game()._fightButton);
            ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 2));
        }
        const auto target = run.game().wrangle;
        const int level = run.player().level;
        ASSERT_TRUE(angler.catchTarget()) << "at level " << level;
        bossesCaught += target->isBoss() ? 1 : 0;
        // The level rises with a boss, and only with one.
        ASSERT_TRUE(angler.waitForNext());
        EXPECT_EQ(run.player().level, level + (target->isBoss() ? 1 : 0));
        if (run.player().level == 6 && level == 5) {
            sawSecondLocationBanner = std::ranges::count(textsOn(*run.game().textLayer),
                                                         std::string("CORAL LAGOON")) == 1;
        }
        // What the coins brought buys tap damage and deckhands.
        if (targets % 5 == 4) {
            angler.waitForCoins();
            angler.buyWhileAffordable("Skill", Skill::TAP);
            angler.buyWhileAffordable("Hero", "pip_he");
        }
    }

    ASSERT_EQ(run.player().level, 6);
    EXPECT_EQ(bossesCaught, 5);
    EXPECT_EQ(run.player().boss_caught_total, 5);
    EXPECT_TRUE(sawSecondLocationBanner);
    EXPECT_EQ(run.game().level->art, "coral_le");
    EXPECT_EQ(HudTop::i()._levelText->getText(), "Coral Lagoon Level 6");
    // The first change of location puts the new background over the old one at once.
    EXPECT_EQ(run.game().levelLayer->children().size(), 2U);
    EXPECT_EQ(run.game().level->alpha, 1);
}

TEST(LevelTest, LaterChangesOfLocationFadeInAndKeepOnlyTheLastTwoBackgrounds) {
    GameDriver run;
    run.start();
    const Sprite& layer = *run.game().levelLayer;
    const auto arts = [&layer] {
        std::vector<std::string> names;
        for (const auto& location : layer.childrenOf<Level>()) {
            names.push_back(location->art);
        }
        return names;
    };
    // The boss of each level before the next location is caught.
    const auto enter = [&run](int level) {
        run.player().level = level - 1;
        run.player().level_count = Level::fishPerLevel();
        run.player().incLevelCount();
        ASSERT_EQ(run.player().level, level);
    };

    enter(6);
    EXPECT_EQ(arts(), (std::vector<std::string>{"shipwreck_le", "coral_le"}));
    EXPECT_EQ(run.game().level->alpha, 1);

    for (const auto& [level, previous, art] :
         {std::tuple{11, "coral_le", "mangrove_le"}, std::tuple{16, "mangrove_le", "glacier_le"}}) {
        enter(level);
        EXPECT_EQ(arts().size(), 3U) << level;
        EXPECT_EQ(run.game().level->alpha, 0) << level;
        run.advance(0.3);
        EXPECT_EQ(arts(), (std::vector<std::string>{previous, art})) << level;
        EXPECT_EQ(run.game().level->alpha, 1) << level;
    }
}

TEST(LevelTest, DeckhandsStandOnPiersThatTheyShare) {
    GameDriver run;
    run.start();
    Angler angler(run);
    const auto piers = [&] {
        auto images = run.game().level->childrenOf<GameImage>();
        images.erase(images.begin());
        return images;
    };
    ASSERT_TRUE(piers().empty());

    run.player().addGold(1e6);
    // On the left and on the right of the lower row, then the left of the upper row.
    for (const char* deckhand : {"pip_he", "cook_he", "bosun_he"}) {
        angler.buyWhileAffordable("Hero", deckhand, 1);
        ASSERT_NE(run.player().hero(deckhand), nullptr) << deckhand;
    }
    ASSERT_EQ(piers().size(), 3U);
    const auto lower = piers();
    const auto right =
        std::ranges::find_if(lower, [](const auto& pier) { return pier->scaleX < 0; });
    ASSERT_NE(right, lower.end());
    EXPECT_NEAR((*right)->stageBounds().right(), TW::STAGE_WIDTH, 0.5);
    EXPECT_NEAR((*right)->y, std::round(2 * TW::PIER_HEIGHT + TW::PIER_Y) - 20, 0.5);

    // The navigator takes the upper right row, and the diver shares the lower left one.
    for (const char* deckhand : {"navigator_he", "diver_he"}) {
        angler.buyWhileAffordable("Hero", deckhand, 1);
        ASSERT_NE(run.player().hero(deckhand), nullptr) << deckhand;
    }
    EXPECT_EQ(piers().size(), 4U);

    // A new location brings the piers along.
    run.player().level = 6;
    Level::loadLevel();
    EXPECT_EQ(run.game().level->art, "coral_le");
    EXPECT_EQ(piers().size(), 4U);

    // The second change fades in, and leaves the current and the previous background.
    Sprite& layer = *run.game().levelLayer;
    run.player().level = 11;
    Level::loadLevel();
    EXPECT_EQ(run.game().level->alpha, 0);
    EXPECT_EQ(layer.children().size(), 3U);
    run.advance(0.1);
    EXPECT_GT(run.game().level->alpha, 0);
    EXPECT_LT(run.game().level->alpha, 1);
    run.advance(0.15);
    EXPECT_EQ(run.game().level->alpha, 1);
    EXPECT_EQ(layer.children().size(), 2U);
    EXPECT_EQ(piers().size(), 4U);
}

TEST(LevelTest, ALocationThatBorrowsItsPicturesShowsTheirNameWithTheOwnLevel) {
    GameDriver run;
    run.start();
    run.player().level = 26;
    Level::loadLevel();
    Level::levelTextUpdate();
    EXPECT_EQ(run.player().getLevel().id, "shipwreck2_le");
    EXPECT_EQ(run.game().level->art, "shipwreck_le");
    EXPECT_EQ(HudTop::i()._levelText->getText(), "Shipwreck Bay Level 26");
}

TEST(LevelTest, StageSizeFollowsTheFishPerStageMultiplier) {
    struct Case {
        double multiplier;
        int size;
    };
    // Far out the formula runs down to the boss alone, and no further.
    for (const auto& [multiplier, size] :
         {Case{1, 10}, Case{1.5, 10}, Case{1.51, 9}, Case{2, 9}, Case{3, 8}, Case{0, 9}, Case{6, 5},
          Case{11, 10}, Case{9.4, 2}, Case{10, 1}, Case{10.4, 1}, Case{10.6, 1}, Case{-40, 1}}) {
        EXPECT_EQ(rules::stageSize(multiplier), size) << multiplier;
    }
}

TEST(LevelTest, TheShortestStageIsTheBossAlone) {
    GameDriver run;
    run.start();
    Angler angler(run);
    run.game().vars.multipliers["fishPerStage"] = 10;
    ASSERT_EQ(Level::fishPerLevel(), 1);
    // A new player's first stage still starts with a fish.
    run.player().level_count = 0;
    ASSERT_FALSE(run.game().wrangle->isBoss());
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_TRUE(run.game().wrangle->isBoss());
    EXPECT_EQ(HudTop::i()._level_countText->getText(), "1/1");
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(run.player().level, 2);
    // The next boss at once, unless it looks too strong and the player fishes first.
    EXPECT_EQ(run.game().wrangle->isBoss(), run.player().level_count == 1);
    EXPECT_EQ(HudTop::i()._level_countText->getText(),
              fmt::format("{}/1", run.player().level_count));
}

TEST(LevelTest, BossSizeAndTitleGoByTheLastDigitOfTheLevel) {
    struct Case {
        int level;
        int mult;
    };
    for (const auto& [level, mult] :
         {Case{1, 2}, Case{6, 2}, Case{2, 4}, Case{7, 4}, Case{3, 6}, Case{23, 6}, Case{4, 7},
          Case{9, 7}, Case{5, 10}, Case{30, 10}, Case{100, 10}}) {
        EXPECT_EQ(Boss::getBossMult(level), mult) << level;
    }
}

TEST(LevelTest, BaseGoldKeepsTheValueOfItsFirstRequest) {
    GameDriver run;
    run.start();
    EXPECT_EQ(Level::getBaseGold(1), 1);
    EXPECT_EQ(Level::getBaseGold(10), 42);
    // A video's gold boost.
    run.player().attached["ad_gold_boost"] = TWUtils::time();
    ASSERT_EQ(run.player().getMultiplier("goldAmount"), 2);
    EXPECT_EQ(Level::getBaseGold(10), 42);
    EXPECT_EQ(Level::getBaseGold(11), 132);
}

} // namespace
} // namespace game::testing
