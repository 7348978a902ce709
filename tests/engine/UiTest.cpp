/*
 * Checks the scroll container, the button and the progress bar through simulated touches, wheel
 * turns and pixels. The scrolling tests share a list whose start and completion events are written
 * as brackets into one string, so "()()" means two scrolls that did not overlap. With 1000 pixels
 * of content in a window of 100, positions come to rest between 0 and 900.
 */
#include "engine/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {
namespace {

/// A window from y = 50 to 150 onto 1000 pixels of red, which fill its left half.
class Scrolling : public EngineTest {
protected:
    Scrolling() {
        list->y = 50;
        list->scrollStarted.listen({owner, [this] { events += "("; }});
        list->scrollCompleted.listen({owner, [this] { events += ")"; }});
    }

    double position() const { return list->verticalScrollPosition(); }

    std::shared_ptr<ScrollContainer> list = stage().add<ScrollContainer>(200, 100);
    // Has to be declared after the list, whose content it is added to while the members are
    // initialised.
    std::shared_ptr<Image> row = box(list->content(), {0, 0, 100, 1000}, RED);
    std::string events;
};

TEST_F(Scrolling, ClipsPaintingAndTouchesToItsWindow) {
    list->setVerticalScrollPosition(300);
    EXPECT_EQ(driver.pixel(10, 49), BLACK);
    EXPECT_EQ(driver.pixel(10, 50), RED);
    EXPECT_EQ(driver.pixel(10, 149), RED);
    EXPECT_EQ(driver.pixel(10, 150), BLACK);
    EXPECT_EQ(stage().hitTest({10, 40}), nullptr);
    EXPECT_EQ(stage().hitTest({10, 60}), row.get());
    // The empty half of the window belongs to the list itself, so a drag can start there too.
    EXPECT_EQ(stage().hitTest({150, 60}), list.get());
}

TEST_F(Scrolling, AWobblyTapOrATouchThatAChildStopsDoesNotScroll) {
    // Four pixels are too few to start a scroll. The second drag is long enough, but the row keeps
    // it from bubbling to the list.
    driver.drag({10, 100}, {10, 96});
    row->touched.listen({owner, [](TouchEvent& event) { event.stopped = true; }});
    driver.drag({10, 140}, {10, 60});
    driver.advance(1);
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(events, "");
}

TEST_F(Scrolling, FollowsTheFingerAndStaysWhereThatCameToRest) {
    driver.touchDown(150, 140);
    // The finger travels 106 pixels and the content 100, as the first 6 go into starting the
    // scroll. The pause that follows lets the speed die down, so that the lift does not become a
    // fling.
    driver.touchMove(150, 34);
    driver.advance(0.3);
    driver.touchUp(150, 34);
    driver.advance(1);
    EXPECT_EQ(position(), 100);
    EXPECT_EQ(events, "()");
}

TEST_F(Scrolling, AFlingCoastsOnUntilAFingerCatchesIt) {
    driver.drag({10, 140}, {10, 60}, 0.1);
    driver.advance(0.3);
    EXPECT_GT(position(), 180);
    // Catching the list ends the scroll that the fling began, so the events hold a single pair.
    driver.touchDown(10, 100);
    driver.frame();
    const double caught = position();
    driver.frame();
    driver.touchUp(10, 100);
    driver.advance(1);
    EXPECT_EQ(position(), caught);
    EXPECT_EQ(events, "()");
}

TEST_F(Scrolling, BouncesBackAtBothEnds) {
    driver.drag({10, 60}, {10, 190});
    EXPECT_LT(position(), -20);
    // Past the end the content follows by less than half of the finger's 130 pixels.
    EXPECT_GT(position(), -65);
    driver.advance(1);
    EXPECT_EQ(position(), 0);

    list->setVerticalScrollPosition(750);
    // The drag alone leads to at most 750 + 120 = 870, so it takes the fling's momentum to pass
    // 900.
    driver.drag({10, 140}, {10, 20}, 0.05);
    EXPECT_TRUE(driver.advanceUntil([this] { return position() > 910; }));
    driver.advance(1);
    EXPECT_EQ(position(), 900);
    EXPECT_EQ(events, "()()");
}

TEST_F(Scrolling, WheelNotchesAddUpAndGlide) {
    driver.wheel(10, 100, 1);
    driver.frame();
    EXPECT_GT(position(), 0);
    EXPECT_LT(position(), 30);
    // Arrives while the first notch is still gliding and extends its goal: three notches of 60
    // make 180, all in one scroll.
    driver.wheel(10, 100, 2);
    driver.advance(1);
    EXPECT_EQ(position(), 180);
    list->scrollToPosition(5000, 0.5);
    driver.advance(1);
    EXPECT_EQ(position(), 900);
    EXPECT_EQ(events, "()()");
}

TEST_F(Scrolling, FadedRowsCountAsContentButParkedParticlesDoNot) {
    const auto emitter = list->content().add<Sprite>();
    box(*emitter, {0, 5000, 10, 10})->visible = false;
    box(*emitter, {0, 6000, 10, 10})->alpha = 0;
    const auto faded = list->content().add<Sprite>();
    box(*faded, {0, 1000, 100, 50});
    faded->alpha = 0;
    list->setVerticalScrollPosition(9999);
    // The faded sprite ends at 1050, which leaves 1050 - 100 = 950 to scroll. The hidden boxes at
    // 5000 and 6000 add nothing, or the position would be far larger.
    EXPECT_EQ(position(), 950);

    faded->dispose();
    // Brings the list up to date with its shorter content, which pulls the position back into
    // range.
    list->validate();
    EXPECT_EQ(position(), 900);
}

using Widgets = EngineTest;

TEST_F(Widgets, AButtonIsTriggeredByALiftOnItOrNearIt) {
    const auto button = stage().add<Button>(makeTexture(whiteBitmap(40, 20)), "Go", nullptr);
    int triggers = 0;
    button->triggered.listen({owner, [&] { ++triggers; }});
    driver.drag({10, 10}, {150, 150});
    EXPECT_EQ(triggers, 0);

    driver.touchDown(1, 10);
    driver.frame();
    // The pressed button shrinks, which bares its left edge.
    EXPECT_EQ(driver.pixel(0, 10), BLACK);
    EXPECT_EQ(triggers, 0);
    // 20 pixels beyond the right edge still counts as near, unlike the lift at (150, 150) above.
    driver.touchUp(60, 10);
    driver.frame();
    EXPECT_EQ(driver.pixel(0, 10), WHITE);
    EXPECT_EQ(triggers, 1);
}

TEST_F(Widgets, TheProgressBarFillsItsTroughFromTheLeft) {
    const auto bar = stage().add<ProgressBar>(175, 20, BLUE);
    EXPECT_THAT(driver.pixel(5, 10), IsNearColor(0x000080));
    EXPECT_EQ(driver.pixel(0, 0), BLACK);
    bar->setRatio(0.5);
    // Half of 175 is 87.5, so column 86 is filled and 88 still shows the trough.
    EXPECT_THAT(driver.pixel(86, 4), IsNearColor(0xEBEBEB));
    EXPECT_THAT(driver.pixel(4, 15), IsNearColor(0xADADAD));
    EXPECT_THAT(driver.pixel(88, 10), IsNearColor(0x000080));
    bar->setRatio(7);
    EXPECT_EQ(bar->ratio(), 1);
}

} // namespace
} // namespace engine
