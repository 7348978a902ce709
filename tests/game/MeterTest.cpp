/*
 * Checks the bars and texts of the game's meters: the health meter and the countdown at the top of
 * the screen, and a gauge that a test builds for itself. The health tests set a target's hp and
 * pass it to init, which takes that amount as full. They then lower it with juice or a real tap
 * and read back the ratio and the texts. The other meters are given their ratio directly through
 * setRatio.
 */
#include "game/display/Meter.h"

#include "GameDriver.h"
#include "engine/text/TextView.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Rules.h"
#include "game/model/Wrangle.h"
#include "game/util/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace game::testing {
namespace {

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        // Gives the first target up to a second to become ready. A failed assertion in SetUp keeps
        // the test's body from running.
        ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 1));
    }

    Meter& health() const { return *HudTop::i().meter; }

    GameDriver run;
};

TEST_F(MeterTest, TheBarMovesInWholePercentWhileTheHealthTextFollowsEveryHit) {
    Wrangle& target = *run.game().wrangle;
    target.hp = 200;
    health().init(target);
    EXPECT_EQ(health().ratio(), 1);
    EXPECT_EQ(health().textHP->getText(), "200 HP");
    // 199 of 200 is 99.5 percent, which the bar still draws as full. The next hit leaves 198,
    // exactly 99 percent, and the bar moves.
    health().juice(-1);
    EXPECT_EQ(health().ratio(), 1);
    EXPECT_EQ(health().textHP->getText(), "199 HP");
    health().juice(-1);
    EXPECT_DOUBLE_EQ(health().ratio(), 0.99);
    EXPECT_EQ(health().textHP->getText(), "198 HP");
    EXPECT_NE(health().textName->getText().find("Level 1"), std::string::npos);
}

TEST_F(MeterTest, ATargetCaughtByItsFirstHitEmptiesTheBar) {
    Wrangle& target = *run.game().wrangle;
    target.hp = 1;
    health().init(target);
    // A real tap, so the hit goes through the game and not straight to the meter.
    run.tapTarget();
    EXPECT_FALSE(target.alive);
    EXPECT_EQ(health().ratio(), 0);
}

TEST_F(MeterTest, ARatioIsHeldBetweenEmptyAndFull) {
    Meter& countdown = *HudTop::i()._timerMeter;
    for (const auto& [given, held] : {std::pair{1.3, 1.0}, {-0.2, 0.0}, {0.25, 0.25}}) {
        countdown.setRatio(given);
        EXPECT_EQ(countdown.ratio(), held) << given;
    }
    // This meter is built without texts, so both pointers are null and must be tested before use.
    EXPECT_EQ(countdown.textName, nullptr);
    EXPECT_EQ(countdown.textHP, nullptr);
}

TEST_F(MeterTest, AnAchievementGaugeSlidesToItsRatioAndShowsItsCaption) {
    const auto gauge = run.game().topLayer->add<Meter>("gauge", Meter::Texts::Caption, true);
    ASSERT_NE(gauge->textName, nullptr);
    EXPECT_EQ(gauge->textName->getText(), "Centered Meter Text");
    EXPECT_EQ(gauge->textHP, nullptr);
    gauge->setRatio(0.5);
    // The gauge slides, so its ratio is read only after the slide has had time to end.
    run.advance(0.3);
    EXPECT_EQ(gauge->ratio(), 0.5);
}

TEST_F(MeterTest, ANameNeverRunsIntoTheHealthInAnyLanguage) {
    std::vector<std::string> ids;
    for (const char* group : {"Fish", "Rare", "Boss"}) {
        for (const auto& [id, entry] : run.game().data.group(group)) {
            ids.push_back(id);
        }
    }
    // The bounds of the drawn text, turned into stage coordinates so that two separate fields can
    // be compared.
    const auto ink = [](NiceText& text) {
        const engine::TextView& field = text.getTextField();
        return field.stageTransform().apply(field.textBounds());
    };
    std::vector<std::string> overlaps;
    for (const GameObject* language : run.game().data.inOrder("Langs")) {
        Language::updatedLanguage(*language);
        for (const std::string& id : ids) {
            const auto target = Wrangle::getFromPool(id);
            // Levels of two, three and four digits, with the health of their final boss.
            for (const int level : {99, 372, 1478}) {
                target->level = level;
                target->hp = rules::health(level, 10);
                health().init(*target);
                // A name that ends at 150 and a health text that starts at 147 overlap by 3 px.
                // Texts that just touch give 0 and pass.
                const double overlap = ink(*health().textName).right() - ink(*health().textHP).x;
                if (overlap > 0) {
                    overlaps.push_back(language->id + ": \"" + health().textName->getText() +
                                       "\" and \"" + health().textHP->getText() + "\" by " +
                                       std::to_string(overlap) + " px");
                }
            }
        }
    }
    std::string some;
    // The message quotes five cases at most, while the count before them covers all.
    for (std::size_t k = 0; k < std::min<std::size_t>(5, overlaps.size()); ++k) {
        some += "\n" + overlaps[k];
    }
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlap, such as" << some;
}

// A target of no health is 0 of 0: no number, and the bar draws it empty.
TEST_F(MeterTest, ARatioThatIsNoNumberDrawsTheBarEmpty) {
    Wrangle& target = *run.game().wrangle;
    target.hp = 0;
    health().init(target);
    // A hit of nothing makes the meter work out its ratio again, now 0 divided by 0.
    health().juice(0);
    EXPECT_EQ(health().ratio(), 0);
    // A NaN compares false with both limits, so holding the ratio between 0 and 1 by comparisons
    // alone would let it through.
    HudTop::i()._timerMeter->setRatio(std::nan(""));
    EXPECT_EQ(HudTop::i()._timerMeter->ratio(), 0);
}

} // namespace
} // namespace game::testing
