/*
 * Checks the pools that hand out display pieces again instead of making new ones. A pool with a
 * factory makes pieces on demand up to a maximum, while one without can only hand out what was
 * returned to it. Pieces that come back are hidden or stopped and parked beyond the right edge of
 * the stage. The last test covers movie clips by themselves.
 */
#include "game/pool/Pools.h"

#include "GameDriver.h"
#include "game/Root.h"
#include "game/display/NiceText.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class PoolsTest : public ::testing::Test {
protected:
    PoolsTest() { run.start(); }

    GameDriver run;
};

TEST_F(PoolsTest, AFactoryMakesOneAtOnceAndMoreUpToItsMaximum) {
    int made = 0;
    PoolText pool(
        [&] {
            ++made;
            return run.game().textLayer->add<NiceText>(0, 0, "7", 20, Font::FlyingText);
        },
        100);
    // The constructor already makes one piece, so the first 100 check-outs call the factory only
    // 99 more times.
    EXPECT_EQ(made, 1);
    std::vector<std::shared_ptr<NiceText>> out;
    for (int i = 0; i < 100; ++i) {
        out.push_back(pool.checkOut());
        ASSERT_NE(out.back(), nullptr) << i;
    }
    EXPECT_EQ(made, 100);
    EXPECT_EQ(pool.checkOut(), nullptr);

    // The last one back is the first one out, and made no new one.
    pool.checkIn(*out[3]);
    pool.checkIn(*out[7]);
    EXPECT_FALSE(out[7]->visible);
    EXPECT_EQ(out[7]->x, TW::STAGE_WIDTH + 2 * out[7]->width());
    EXPECT_EQ(pool.checkOut(), out[7]);
    EXPECT_EQ(pool.checkOut(), out[3]);
    EXPECT_EQ(made, 100);
}

TEST_F(PoolsTest, APoolWithoutFactoryKeepsWhatIsReturnedToIt) {
    PoolImage pool;
    EXPECT_EQ(pool.checkOut(), nullptr);
    EXPECT_EQ(pool.checked_out_count, 0);

    const auto coin = run.game().goldLayer->add<GameImage>("gold");
    pool.checkIn(*coin);
    // The coin was never checked out, so its return takes the count below zero. The check-out that
    // follows brings it back to 0.
    EXPECT_EQ(pool.checked_out_count, -1);
    EXPECT_FALSE(coin->visible);
    EXPECT_EQ(coin->x, 2 * TW::STAGE_WIDTH);
    EXPECT_EQ(coin->parent(), run.game().goldLayer.get()) << "it never leaves its layer";

    EXPECT_EQ(pool.checkOut(), coin);
    EXPECT_TRUE(coin->visible);
    EXPECT_EQ(pool.checked_out_count, 0);
    EXPECT_EQ(pool.checkOut(), nullptr);
}

TEST_F(PoolsTest, AReturnedClipIsStoppedAndParked) {
    PoolMovieClip pool([&] { return run.game().add<GameMovieClip>("ripple", 30); }, 2);
    const auto clip = pool.checkOut();
    ASSERT_NE(clip, nullptr);
    // The clip moves on only when the frame clock drives it. At 30 frames a second, 0.1 s is
    // enough to leave frame 0.
    frameClock().add(*clip);
    clip->play();
    run.advance(0.1);
    EXPECT_GT(clip->currentFrame(), 0);
    pool.checkIn(*clip);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->x, TW::STAGE_WIDTH + 2 * clip->width());
}

TEST_F(PoolsTest, AClipMayShowItsLastFrameFirst) {
    const engine::TextureList frames = Root::assets().getTextures("ripple");
    ASSERT_GE(frames.size(), 3U);
    GameMovieClip plain("ripple");
    GameMovieClip turned("ripple", 12, true);
    ASSERT_EQ(turned.frameCount(), plain.frameCount());
    EXPECT_EQ(turned.texture, frames.back());
    // One frame's time at 12 frames a second: the clip steps from its last frame round to the
    // first.
    turned.advance(1.0 / 12);
    EXPECT_EQ(turned.texture, frames.front());

    turned.moveTo(10, 20);
    turned.centerScale();
    const Point once{turned.x, turned.y};
    // A second call must change nothing. If it moved the clip by half its width again, x would end
    // at 10 plus the whole width.
    turned.centerScale();
    EXPECT_EQ(turned.x, once.x);
    EXPECT_EQ(turned.y, once.y);
    EXPECT_EQ(turned.x, 10 + turned.width() / 2);
}

} // namespace
} // namespace game::testing
