/*
 * Checks how display objects are placed, found by hit tests and sent touches. The tests build a
 * small tree on the 200 x 200 stage, then ask for bounds and hits directly or feed touches through
 * the driver. Watched objects write what they hear into one shared list, so an expectation on it
 * covers the order of delivery as well as the receivers.
 */
#include "engine/EngineTest.h"
#include "engine/display/MovieClip.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Display : public EngineTest {
protected:
    /// Notes every touch that reaches the object as its name and the phase's initial.
    void watch(DisplayObject& object, const std::string& name) {
        object.touched.listen({owner, [this, name](TouchEvent& event) {
                                   for (const Touch& touch : event.touches) {
                                       heard.push_back(name + ":" +
                                                       "HBME"[static_cast<int>(touch.phase)]);
                                   }
                               }});
    }

    std::vector<std::string> heard;
};

TEST_F(Display, BoundsAndHitsFollowPivotScaleAndRotation) {
    const auto group = stage().add<Sprite>();
    const auto bar = box(*group, {0, 0, 40, 10});
    // The pivot becomes (20, 5). Doubled and given a quarter turn, the bar is 20 wide and 80 high
    // around (100, 100), so it spans 90 to 110 across and 60 to 140 down. Without the rotation the
    // two hit tests below would swap their answers.
    group->centerPivot();
    group->moveTo(100, 100);
    group->setScale(2);
    group->rotation = 90;

    const Rect bounds = group->bounds();
    EXPECT_NEAR(bounds.x, 90, 1e-9);
    EXPECT_NEAR(bounds.y, 60, 1e-9);
    EXPECT_NEAR(bounds.height, 80, 1e-9);
    EXPECT_EQ(stage().hitTest({100, 135}), bar.get());
    EXPECT_EQ(stage().hitTest({135, 100}), nullptr);
}

TEST_F(Display, TheFrontmostTouchableObjectIsHitEvenWhenTransparent) {
    box(stage(), {0, 0, 50, 50});
    const auto transparent = box(stage(), {0, 0, 50, 50});
    transparent->alpha = 0;
    box(stage(), {0, 0, 50, 50})->visible = false;
    box(stage(), {0, 0, 50, 50})->touchable = false;
    box(stage(), {0, 0, 50, 50})->setScale(0);
    // (0, 0) is the corner onto which the zero-scaled box shrinks, the one place where it might
    // still be hit.
    EXPECT_EQ(stage().hitTest({0, 0}), transparent.get());
}

TEST_F(Display, AFingerStaysWithItsObjectAndBubblesUntilStopped) {
    const auto left = box(stage(), {0, 0, 100, 200});
    const auto right = box(stage(), {100, 0, 100, 200});
    watch(*left, "left");
    watch(*right, "right");
    watch(stage(), "stage");
    right->touched.listen({owner, [](TouchEvent& event) { event.stopped = true; }});

    driver.touchDown(50, 50, 1);
    driver.touchDown(150, 50, 2);
    // Finger 1 is now over the right box and later lifts far outside the stage, yet both phases go
    // to the left one, where it went down.
    driver.touchMove(150, 50, 1);
    driver.touchUp(900, 50, 1);
    driver.frame();
    EXPECT_THAT(heard, ElementsAre("left:B", "stage:B", "right:B", "left:M", "stage:M", "left:E",
                                   "stage:E"));
}

TEST_F(Display, AListenerMayDisposeItsOwnAncestors) {
    auto group = stage().add<Sprite>();
    const std::weak_ptr<Image> button = box(*group, {0, 0, 50, 50});
    watch(*group, "group");
    watch(stage(), "stage");
    button.lock()->touched.listen({*button.lock(), [self = button.lock().get()](TouchEvent&) {
                                       self->parent()->dispose();
                                       self->x = 1; // still in memory
                                   }});
    // Gives up the test's own hold on the group, which would otherwise keep the button from
    // expiring.
    group.reset();

    driver.tap(10, 10);
    // The group is disposed before the touch bubbles up to it, while the stage still hears the
    // beginning.
    EXPECT_THAT(heard, ElementsAre("stage:B"));
    EXPECT_TRUE(button.expired());
    EXPECT_TRUE(stage().children().empty());
}

TEST_F(Display, TouchesAreMappedThroughTheLetterbox) {
    // The stage is shown at twice its size between bars of 200 pixels. A tap at 190 is stage x =
    // -5, within the box but in the bar; 225 is 12.5, past the box's edge at 10; 215 is 7.5, a
    // hit.
    driver.window.resizedTo = {800, 400};
    watch(*box(stage(), {-100, 0, 110, 10}), "corner");
    driver.tap(190, 10);
    driver.tap(225, 10);
    EXPECT_TRUE(heard.empty());
    driver.tap(215, 10);
    EXPECT_THAT(heard, ElementsAre("corner:B", "corner:E"));
}

TEST_F(Display, AClipThatDoesNotLoopCompletesOnceOnItsLastFrame) {
    const TexturePtr last = makeWhiteTexture();
    // Three frames at 10 a second last 0.3 seconds, so 0.25 falls short and the further second
    // runs well past the end.
    const auto clip = stage().add<MovieClip>(TextureList{white, white, last}, 10);
    clip->loop = false;
    int completions = 0;
    clip->completed.listen({owner, [&] { ++completions; }});
    frameClock().add(*clip);

    driver.advance(0.25);
    EXPECT_EQ(completions, 0);
    driver.advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clip->texture, last);
}

} // namespace
} // namespace engine
