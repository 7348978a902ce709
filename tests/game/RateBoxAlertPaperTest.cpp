/*
 * Follows the rating prompt across restarts of the game: when it comes up, what each answer
 * stores, and how it closes. A test changes the player's record through a restart, moves the
 * clock, restarts again and looks for the prompt on the alert layer. The answers live in the
 * player's attached values, which carry over from one restart to the next and decide whether the
 * prompt returns.
 */
#include "game/display/RateBoxAlertPaper.h"

#include "GameDriver.h"
#include "game/display/Btn.h"
#include "game/display/NiceText.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

constexpr int DAY = 86400;

/// The popups on the alert layer that are still up.
std::vector<AlertPaper*> popups(Game& game) {
    std::vector<AlertPaper*> open;
    for (const auto& child : game.alertLayer->children()) {
        // A popup can be disposed and still be a child of the layer, so both are checked. The
        // pointers are borrowed from the layer and should be fetched again after a restart.
        if (auto* popup = dynamic_cast<AlertPaper*>(child.get()); popup && !popup->isDisposed()) {
            open.push_back(popup);
        }
    }
    return open;
}

RateBoxAlertPaper* prompt(Game& game) {
    for (AlertPaper* popup : popups(game)) {
        if (auto* rating = dynamic_cast<RateBoxAlertPaper*>(popup)) {
            return rating;
        }
    }
    return nullptr;
}

class RateBoxTest : public ::testing::Test {
protected:
    /// Starts the game again with the record so changed.
    void restartWith(const std::function<void(Player&)>& change) {
        run.restartWith(change);
        // Gives the prompt time to come up before a test looks for it.
        run.advance(1);
    }

    void tapButton(const std::string& label) {
        RateBoxAlertPaper* rating = prompt(run.game());
        // A failed assertion here leaves this helper but not the calling test, which runs on.
        ASSERT_NE(rating, nullptr);
        for (const auto& button : rating->sub_container->childrenOf<Btn>()) {
            if (button->text && button->text->getText() == label) {
                const Rect place = button->stageBounds();
                run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
                run.advance(0.5);
                return;
            }
        }
        FAIL() << "no button " << label;
    }

    GameDriver run;
};

TEST_F(RateBoxTest, AsksOnceADayFromTheSecondDayUntilTheAnswerIsFinal) {
    run.start();
    EXPECT_EQ(prompt(run.game()), nullptr) << "not on the first day";

    restartWith([](Player& player) { player.days_seen = 2; });
    ASSERT_NE(prompt(run.game()), nullptr);
    const double shown = run.player().attached.get("rate_last").toNumber();

    // 23 hours later, none; a day and a second after it was shown, the next build asks again.
    run.clock.advance(23 * 3600);
    restartWith([](Player&) {});
    EXPECT_EQ(prompt(run.game()), nullptr);
    // Lands one second past a full day since the prompt was shown, however far the clock has
    // already run. If it was shown at 1000 and it is now 83800, this adds 87401 - 83800 = 3601.
    run.clock.advance(shown + DAY + 1 - TWUtils::time());
    restartWith([](Player&) {});
    ASSERT_NE(prompt(run.game()), nullptr);

    tapButton("No Thanks");
    EXPECT_EQ(run.player().attached.get("rate_no").toNumber(), 1);
    run.clock.advance(DAY + 1);
    restartWith([](Player&) {});
    tapButton("No Thanks");
    // The daily wait is over again, so the missing prompt below comes from the two refusals and
    // not from the time.
    run.clock.advance(DAY + 1);
    restartWith([](Player&) {});
    EXPECT_EQ(prompt(run.game()), nullptr) << "two refusals end it";
}

TEST_F(RateBoxTest, RatingOpensTheStoreAndThanksOnReturn) {
    run.start();
    restartWith([](Player& player) { player.days_seen = 3; });
    tapButton("Rate");
    ASSERT_FALSE(run.system.openedUrls.empty());
    EXPECT_NE(run.system.openedUrls.back().find("/store/apps/details?id="), std::string::npos);
    EXPECT_TRUE(run.player().attached.get("rated_us"));
    EXPECT_FALSE(run.player().attached.get("rate_no"));

    // Counts the toasts instead of looking for one, so a second thanks beside the first would show
    // as 2.
    const auto thanked = [&] {
        int toasts = 0;
        for (const auto& text : run.game().alertLayer->childrenOf<NiceText>()) {
            toasts += text->getText() == "Thanks for rating us!" ? 1 : 0;
        }
        return toasts;
    };
    run.deactivate();
    run.activate();
    run.advance(0.5);
    EXPECT_EQ(thanked(), 1);
    run.deactivate();
    run.activate();
    run.advance(0.5);
    EXPECT_EQ(thanked(), 1) << "once";

    // Ten days are well past the daily wait and no refusal was stored, so the rating itself must
    // keep the prompt away.
    run.clock.advance(10 * DAY);
    restartWith([](Player&) {});
    EXPECT_EQ(prompt(run.game()), nullptr) << "never again";
}

TEST_F(RateBoxTest, APopupClosesOnTheBackdropButNotOnItsPaper) {
    run.start();
    restartWith([](Player& player) { player.days_seen = 2; });
    RateBoxAlertPaper* rating = prompt(run.game());
    ASSERT_NE(rating, nullptr);
    EXPECT_GE(rating->paper->height(), 300);
    EXPECT_NEAR(rating->paper_y, (TW::STAGE_HEIGHT - rating->paper->height()) / 2, 0.5);

    // The bounds are kept as a copy, since the second tap needs them too. The first tap lands 20
    // above the paper's lower edge, the second 30 below it, on the backdrop.
    const Rect paper = rating->paper->stageBounds();
    run.tapStage(paper.x + paper.width / 2, paper.y + paper.height - 20);
    run.advance(0.5);
    EXPECT_NE(prompt(run.game()), nullptr);
    run.tapStage(paper.x + paper.width / 2, paper.y + paper.height + 30);
    run.advance(0.5);
    EXPECT_EQ(prompt(run.game()), nullptr);
    EXPECT_FALSE(run.player().attached.get("rate_no")) << "closing is no answer";
}

} // namespace
} // namespace game::testing
