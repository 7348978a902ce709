/*
 * Plays on the built scene with touches and time, and checks who takes a tap, how its ripple
 * plays, and how the root fades in, is layered and is rebuilt. The GameRootTest cases begin with a
 * game that is already running and a target that can be struck. The GameRootBuildTest cases bring
 * their own driver, because they watch the launch, change a file before it, or replace the root. A
 * strike shows in two places, the target's health and the player's tap_total.
 */
#include "GameDriver.h"
#include "base/Bytes.h"
#include "game/TW.h"
#include "game/display/Btn.h"
#include "game/display/Gold.h"
#include "game/display/hud/HudSettings.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Avatar.h"
#include "game/model/Wrangle.h"
#include "game/util/GameMovieClip.h"
#include "game/util/GameSound.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <regex>

namespace game::testing {
namespace {

class GameRootTest : public ::testing::Test {
protected:
    GameRootTest() {
        run.start();
        // The first target swims in before it can be struck.
        run.advance(1);
    }

    // Read from the current target at each call. Once a target has been replaced, the value
    // belongs to its successor and cannot be compared with an earlier one.
    double health() const { return run.game().wrangle->hp; }

    void tapMiddleOf(const DisplayObject& piece) {
        const Rect place = piece.stageBounds();
        run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
    }

    /// The ripples that are playing.
    std::vector<GameMovieClip*> ripples() const {
        std::vector<GameMovieClip*> playing;
        for (const auto& child : run.game().children()) {
            auto* clip = dynamic_cast<GameMovieClip*>(child.get());
            // Clips can remain among the children after they have played. One that is hidden or
            // lies beyond the right edge counts as idle.
            if (clip != nullptr && clip->visible && clip->x < TW::STAGE_WIDTH) {
                playing.push_back(clip);
            }
        }
        return playing;
    }

    GameDriver run;
};

TEST_F(GameRootTest, ATapOnTheSceneStrikesWhereverNothingAboveTakesIt) {
    const double full = health();
    const double tapTotal = run.player().tap_total;
    run.tapTarget();
    EXPECT_LT(health(), full);
    run.advance(0.5);

    // The player's figure and the empty water take no touch of their own.
    for (const auto& [x, y] :
         {std::pair{240.0, TW::AVATAR_Y + 40}, {20.0, TW::HUD_BOTTOM_Y - 20}}) {
        // Measured afresh for each point, so that the second tap cannot pass on the damage of the
        // first.
        const double before = health();
        run.tapStage(x, y);
        EXPECT_LT(health(), before) << x << ", " << y;
        run.advance(0.5);
    }
    // One tap on the target and one on each of the two points.
    EXPECT_EQ(run.player().tap_total, tapTotal + 3);

    // Neither the market's tabs nor a HUD icon.
    const double before = health();
    run.tapStage(60, TW::STAGE_HEIGHT - 15);
    run.advance(0.5);
    tapMiddleOf(*HudTop::i().settingsIcon);
    run.advance(0.5);
    // The tab and the icon took their touches, so neither the health nor the count has moved.
    EXPECT_EQ(health(), before);
    EXPECT_EQ(run.player().tap_total, tapTotal + 3);
}

TEST_F(GameRootTest, ATapOnACoinCollectsItAndStrikesNothing) {
    // Holding the old target keeps its memory in use, so a new one cannot get the same address and
    // be mistaken for it.
    const std::shared_ptr<Wrangle> first = run.game().wrangle;
    while (run.game().wrangle == first) {
        run.tapTarget();
        run.advance(0.1);
    }
    // The coins have fallen and lie still.
    run.advance(1.5);
    ASSERT_FALSE(run.game().goldLayer->children().empty());
    const DisplayObject* coin = nullptr;
    for (const auto& child : run.game().goldLayer->children()) {
        // Coins out of sight or beyond the right edge are passed over. The loop goes on to the
        // end, so the last match is kept, the one drawn on top where coins overlap.
        if (child->visible && child->x < TW::STAGE_WIDTH) {
            coin = child.get();
        }
    }
    ASSERT_NE(coin, nullptr);
    const double full = health();
    const double tapTotal = run.player().tap_total;
    // Taken after the coins have come to rest and before the tap, so that a later rise is a coin
    // collected.
    const double gold = run.player().gold_balance;
    tapMiddleOf(*coin);
    EXPECT_EQ(health(), full);
    EXPECT_EQ(run.player().tap_total, tapTotal);
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().gold_balance > gold; }, 2.5))
        << "a tapped coin flies at once";
}

TEST_F(GameRootTest, EveryTapPlaysARippleOfItsOwnOnceAtTheTouch) {
    EXPECT_TRUE(ripples().empty());
    run.tapStage(100, 300);
    run.tapStage(300, 500);
    const auto playing = ripples();
    ASSERT_EQ(playing.size(), 2U);
    // The second tap comes while the first ripple still plays, so it must not take over that clip.
    EXPECT_NE(playing[0], playing[1]);
    // The one made on demand lies on top of everything.
    EXPECT_EQ(run.game().children().back().get(), playing[1]);
    const Rect second = playing[1]->stageBounds();
    EXPECT_NEAR(second.x + second.width / 2, 300, 1);
    EXPECT_NEAR(second.y + second.height / 2, 500, 1);

    run.advance(2);
    EXPECT_TRUE(ripples().empty());
    // With both clips finished, a further tap shows a single ripple; the old ones do not come
    // back.
    run.tapStage(200, 300);
    EXPECT_EQ(ripples().size(), 1U);
}

TEST_F(GameRootTest, FingersThatTouchDownTogetherMakeOneTap) {
    const double tapTotal = run.player().tap_total;
    const sim::Spot one = run.toScreen(200, TW::WRANGLE_Y);
    const sim::Spot two = run.toScreen(280, TW::WRANGLE_Y);
    // Two fingers within one frame count once. The third goes down a frame later, while the others
    // are still held, and counts again, which makes two. The move and the releases add nothing.
    run.touchDown(one.x, one.y, 0);
    run.touchDown(two.x, two.y, 1);
    run.frame();
    run.touchMove(one.x + 5, one.y, 0);
    const sim::Spot three = run.toScreen(240, TW::WRANGLE_Y + 30);
    run.touchDown(three.x, three.y, 2);
    run.frame();
    for (int finger = 0; finger < 3; ++finger) {
        run.touchUp(one.x, one.y, finger);
    }
    run.frame();
    EXPECT_EQ(run.player().tap_total, tapTotal + 2);
}

TEST(GameRootBuildTest, TheSceneFadesInAndThePreloaderGoesOnceItIsBuilt) {
    GameDriver run;
    run.launch();
    // Waits for the root alone. start() would also wait for the preloader to go, and the beginning
    // of the fade would be missed.
    ASSERT_TRUE(run.advanceUntil([&] { return Game::exists() && Game::i().wrangle; }, 20));
    EXPECT_FALSE(run.app().overlay().children().empty());
    EXPECT_LT(run.game().alpha, 0.2);
    // From here the times add up: after 0.15 s the scene is partly visible, after 0.25 s the
    // preloader is gone, and after 0.35 s the fade is complete.
    run.advance(0.15);
    EXPECT_GT(run.game().alpha, 0.2);
    EXPECT_LT(run.game().alpha, 0.9);
    run.advance(0.1);
    EXPECT_TRUE(run.app().overlay().children().empty());
    run.advance(0.1);
    EXPECT_EQ(run.game().alpha, 1);

    // Bottom to top.
    const auto& layers = run.game().children();
    // Gives the index among the root's children. A piece that is not a direct child gets the
    // number of children, an index that no real child has.
    const auto place = [&](const DisplayObject& layer) {
        return std::ranges::find_if(layers,
                                    [&](const auto& child) { return child.get() == &layer; }) -
               layers.begin();
    };
    EXPECT_EQ(place(*run.game().worldLayer), 0);
    EXPECT_EQ(place(HudTop::i()), 1);
    EXPECT_EQ(place(*run.game().goldLayer), 3);
    EXPECT_LT(place(*run.game().goldLayer), place(*run.game()._fightLeaveButton));
    EXPECT_LT(place(*run.game()._fightLeaveButton), place(*run.game()._fightButton));
    EXPECT_LT(place(*run.game()._fightButton), place(*run.game().avatar));
    EXPECT_LT(place(*run.game().avatar), place(*run.game().textLayer));
    EXPECT_LT(place(*run.game().textLayer), place(*run.game().alertLayer));
    EXPECT_LT(place(*run.game().alertLayer), place(*run.game().topLayer));
}

// The popups' backdrop and the tap catcher are stretched over the screen from one small picture.
// Without it they would have no size, and so take no touch: a popup could never be closed.
TEST(GameRootBuildTest, ThePiecesStretchedOverTheScreenTakeTouchesWithoutTheirPicture) {
    GameDriver run;
    // The atlas is changed before the start, since the pictures are loaded during the launch.
    const std::string atlas = "textures/1x/textures-0.xml";
    std::string text(base::asText(*run.files.read(atlas)));
    for (const char* name : {"black", "clear"}) {
        const std::regex picture(fmt::format(R"(<texture name="{}"[^>]*/>)", name));
        // If the pattern stopped matching, the replacement would do nothing and the test would
        // pass with the picture still there.
        ASSERT_TRUE(std::regex_search(text, picture)) << name;
        text = std::regex_replace(text, picture, "");
    }
    run.files.set(atlas, text);
    run.start();
    // Lets the first target swim in, as in the fixture above.
    run.advance(1);

    const double health = run.game().wrangle->hp;
    run.tapStage(240, 420);
    EXPECT_LT(run.game().wrangle->hp, health) << "the tap catcher took no tap";

    const Rect icon = HudTop::i().settingsIcon->stageBounds();
    run.tapStage(icon.x + icon.width / 2, icon.y + icon.height / 2);
    run.advance(1);
    ASSERT_TRUE(HudSettings::i().isOpen());
    // A point near the bottom edge, outside the popup, where only its backdrop can take the tap.
    run.tapStage(240, TW::STAGE_HEIGHT - 20);
    run.advance(1);
    EXPECT_FALSE(HudSettings::i().isOpen()) << "a tap on the backdrop did not close the popup";
}

// What the prestige's rebuild keeps: the reachability, the award that it rains down after a slow
// fade-in. What it drops: every call that was pending, also one whose owner outlives the root.
TEST(GameRootBuildTest, ARebuildKeepsTheReachabilityAndDropsEveryPendingCall) {
    GameDriver run;
    run.start();
    const double mana = run.player().mana_balance;
    // The award is set in the ledger and in the application's variables, and the record is saved
    // before the rebuild.
    run.player().ledger.prestigeAward = 5;
    TW::vars().prestiged = 5;
    ASSERT_TRUE(run.player().saveUser(true));
    run.game().online = true;
    // Asks for the sound one second from now, so the call is still pending when the root is
    // replaced.
    GameSound::sfx("sword_ching", 1);
    // Sounds played before this point must not be taken for the delayed one.
    run.audio.played.clear();

    // The pointer serves for comparison and is not followed after the rebuild.
    const Game* old = &run.game();
    Game::i().reinit();
    ASSERT_NE(&run.game(), old);
    EXPECT_TRUE(run.game().online);

    // Well past the second after which the dropped sound would have played, and about a fifth of
    // the way through the fade.
    run.advance(2);
    for (const auto& channel : run.audio.played) {
        EXPECT_NE(std::filesystem::path(channel->path).stem(), "sword_ching");
    }
    EXPECT_GT(run.game().alpha, 0.05);
    EXPECT_LT(run.game().alpha, 0.5) << "a build after a prestige fades in over 10 s";
    // The award has not landed yet; the rain of mana brings it during the next seconds.
    EXPECT_EQ(run.player().mana_balance, mana);
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().mana_balance == mana + 5; }, 10));
    // Together with the 2 s above this covers the whole fade, however soon the mana arrived.
    run.advance(8);
    EXPECT_EQ(run.game().alpha, 1);
}

} // namespace
} // namespace game::testing
