/*
 * Plays the busy scene on the test driver as fast as it can, with a fixed time step instead of a
 * clock, and compares the time played with the time it took.
 */
#include "Logic.h"

#include "GameDriver.h"
#include "Measure.h"
#include "Scene.h"

namespace speed {

namespace {

/// Of play, after the warm-up.
constexpr double PLAYED_SECONDS = 600;

} // namespace

int runLogic() {
    game::testing::GameDriver run;
    run.start();
    run.restartWith(scene::makeBusy);
    const engine::Point hero = scene::centreOf(scene::tab("Hero"));
    run.tapStage(hero.x, hero.y);

    const engine::Point target = scene::targetSpot();
    const sim::Spot spot = run.toScreen(target.x, target.y);
    const auto play = [&](double seconds) {
        const long frames = std::lround(seconds / FRAME_SECONDS);
        // Intervals are whole frames; 10 taps a second would give 6. It must be at least 2, as the
        // lift needs the frame after the touch.
        const long tapEvery = std::lround(1 / (scene::TAPS_PER_SECOND * FRAME_SECONDS));
        const long rainEvery = std::lround(scene::RAIN_SECONDS / FRAME_SECONDS);
        for (long frame = 0; frame < frames; ++frame) {
            if (frame % rainEvery == 0) {
                scene::rain();
            }
            if (frame % tapEvery == 0) {
                run.touchDown(spot.x, spot.y, 1);
            } else if (frame % tapEvery == 1) {
                run.touchUp(spot.x, spot.y, 1);
            }
            run.frame(FRAME_SECONDS);
        }
    };
    play(WARM_UP_SECONDS);
    const double start = now();
    const double cpuFrom = processCpu();
    play(PLAYED_SECONDS);
    const double wall = now() - start;
    // 600 seconds played in 6 real ones report 100. The share is processor time over real time, so
    // 1 means one core kept busy.
    report("logic_speed", PLAYED_SECONDS / wall);
    report("logic_cpu_share", (processCpu() - cpuFrom) / wall);
    report("logic_level", run.player().level);
    return 0;
}

} // namespace speed
