/*
 * Checks how the simulated Driver treats an application over its life: which events still reach it
 * when inactive, and what remains after a kill. Eager writes to storage at each chance, so the
 * stored names show which of its code ran.
 */
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

/// Sends a request when it is activated, and saves at every chance.
struct Eager final : platform::Application {
    explicit Eager(const platform::Platform& platform) : platform(platform) {}
    ~Eager() override { save("destroyed"); }

    void activated() override {
        // The reply's text becomes the name of the stored item, or "failed" when there is no
        // reply.
        platform.network.post({"http://server/"},
                              [this](const auto& reply) { save(reply.value_or("failed")); });
    }
    void deactivated() override {}
    void touched(const platform::TouchInput& /*touch*/) override {}
    void wheeled(double /*x*/, double /*y*/, double /*notches*/) override {}
    void advance(double /*seconds*/) override { ++frames; }
    bool draw(bool /*windowLostPicture*/) override { return false; }

    void save(const std::string& name) const { std::ignore = platform.storage.write(name, {}); }

    platform::Platform platform;
    int frames = 0;
};

TEST(Driver, AnswersAndTimeReachAnInactiveApplicationButFramesDoNot) {
    Driver driver(make<Eager>());
    driver.network.serve([](const auto&) { return "replied"; });
    // The reply is due at 2 s, one second after the application goes inactive.
    driver.network.latencySeconds = 2;
    driver.launch();
    driver.advance(1);
    driver.deactivate();
    EXPECT_EQ(driver.storage.writeCount, 0);
    driver.advance(1);
    EXPECT_TRUE(driver.storage.contents.items.contains("replied"));
    // Only the active second counts, at 60 frames, while the clock below has moved on by both.
    EXPECT_EQ(driver.application<Eager>().frames, 60);
    EXPECT_EQ(driver.clock.nowMs(), SimClock::START_MS + 2000);
}

TEST(Driver, NothingOutlivesAKill) {
    Driver driver(make<Eager>());
    driver.launch();
    // Neither the destructor's save nor one from the pending request may show up in storage.
    driver.kill();
    driver.advance(1);
    EXPECT_TRUE(driver.storage.contents.items.empty());
}

} // namespace
} // namespace sim
