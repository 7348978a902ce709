/*
 * Puts a scripted player between the desktop platform and the game, and reports what the game's
 * frames cost. The platform calls PlayedGame, which passes each call on; advance() lets the player
 * act before the game moves on, and draw() counts what was presented. The scene begins once the
 * game root exists and the overlay is empty, and from then on all times count from `sceneStart`. A
 * Run first averages processor time over undisturbed play and only then works through the planned
 * steps, keeping the worst frame of each kind. The run ends itself by raising SIGTERM.
 */
#include "GameWindow.h"

#include "Configured.h"
#include "Measure.h"
#include "Scene.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Player.h"
#include "game/model/Wrangle.h"
#include "platform/desktop/Desktop.h"
#include "support/Png.h"

#include <GLES2/gl2.h>
#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <map>
#include <thread>

namespace speed {

namespace {

using engine::Point;

/// Time between the steps that act on the scene, so that each one's frames can be told apart.
constexpr double STEP_SECONDS = 1.5;
/// After a step, when its picture is taken.
constexpr double PICTURE_AFTER = 0.5;
/// A quick second purchase, which offers the buttons of many levels.
constexpr double QUICK_SECONDS = 0.4;

/// What has happened so far, for a reporter on another thread while the game sleeps.
struct Counts {
    std::atomic<long> advances = 0;
    std::atomic<long> presented = 0;
};

// At file scope, so that the detached reporter can read it for as long as the process lives.
Counts counts;

/// Tells the counts whenever SIGUSR1 comes. The signal must be blocked in every thread.
void reportCountsOnSignal() {
    std::thread([] {
        sigset_t wanted;
        sigemptyset(&wanted);
        sigaddset(&wanted, SIGUSR1);
        // sigwait takes the pending signal here in ordinary thread code, so reporting may use
        // printf, which a signal handler may not.
        for (int signal = 0; sigwait(&wanted, &signal) == 0;) {
            report("advances", static_cast<double>(counts.advances.load()));
            report("presented", static_cast<double>(counts.presented.load()));
        }
    }).detach();
}

/// The game with a player at it. Each call of the platform goes on to the game; around it, the
/// player touches the screen and the game's own work is timed.
class PlayedGame final : public platform::Application {
public:
    PlayedGame(const platform::Platform& platform, Task task, double since, bool prepare,
               std::filesystem::path pictures)
        : task(task), since(since), prepare(prepare), pictures(std::move(pictures)),
          game(std::make_unique<game::TW>(platform, configuredSettings())) {}

    void activated() override { game->activated(); }

    void deactivated() override {
        game->deactivated();
        // Deactivations before the scene began are not told.
        if (task == Task::Minimised && sceneStart) {
            report("deactivated", 1);
        }
    }

    void quitting() override { game->quitting(); }
    void networkChanged() override { game->networkChanged(); }
    void screenResized() override { game->screenResized(); }
    void touched(const platform::TouchInput& touch) override { game->touched(touch); }
    void wheeled(double x, double y, double notches) override { game->wheeled(x, y, notches); }

    void advance(double seconds) override {
        ++advances;
        // Started before act(), so that the work a touch sets off at once is timed together with
        // the game's own advance. As act() also chooses `current`, a step's first timed frame is
        // the one in which it acts.
        const Stopwatch frameWork;
        act();
        game->advance(seconds);
        // Around the actions only, so that the extra painting is not in the frames' average.
        if (current != nullptr) {
            // What the frame's drawing starts from, without the renderer's part.
            frame.clear();
            const engine::PaintState state{
                .clip = {0, 0, game::TW::STAGE_WIDTH, 1.0 * game::TW::STAGE_HEIGHT},
                .pixelScale = game->viewport().pixelScale()};
            game->stage().paint(frame, state);
            game->overlay().paint(frame, state);
            current->add(frameWork);
        }
        // Outside the timed part, so starting the scene does not count as a frame's work.
        watchStart();
    }

    bool draw(bool windowLostPicture) override {
        const bool drew = game->draw(windowLostPicture);
        if (drew) {
            // Only frames that the game really drew count as presented; an advance without a
            // drawing raises `advances` alone.
            if (++presented == 1 && task == Task::Launch) {
                report("first_frame", now() - since);
            }
            if (sceneStart && game->renderer() != nullptr) {
                const int calls = game->renderer()->drawCalls();
                // The maximum covers the whole scene with its warm-up, while the sum for the mean
                // starts only with the processor measurement.
                mostCalls = std::max(mostCalls, calls);
                if (cpuFrom) {
                    callSum += calls;
                    ++callFrames;
                }
            }
            // At most one picture is taken per frame. The list is in order of time, because
            // entries are added as the steps happen, so looking at the front is enough.
            if (!picturesDue.empty() && elapsed() >= picturesDue.front().first) {
                savePicture(picturesDue.front().second);
                picturesDue.erase(picturesDue.begin());
            }
        }
        return drew;
    }

private:
    // Valid only once `sceneStart` is set; act() and draw() check that first.
    double elapsed() const { return now() - *sceneStart; }

    /// Waits for the game root, and starts the scene once the preloader has gone.
    void watchStart() {
        if (sceneStart || !game::Game::exists() || !game::Game::i().wrangle) {
            return;
        }
        // Guards the launch report, as this point is reached in every frame until the overlay is
        // empty.
        if (!rootBuilt) {
            rootBuilt = true;
            if (task == Task::Launch) {
                report("launch", now() - since);
                std::raise(SIGTERM);
            }
        }
        if (!game->overlay().children().empty()) {
            return;
        }
        // Preparing stops before the scene starts: the record is made busy and saved, with 1 or 0
        // reported for success, and no step is ever planned.
        if (prepare) {
            scene::makeBusy(game::Player::i());
            report("prepared", game::Player::i().saveUser(true) ? 1 : 0);
            std::raise(SIGTERM);
            return;
        }
        // From here act() plays. `nextRain` and `nextTap` are 0, so the first rain and the first
        // tap on the target come in the next frame.
        sceneStart = now();
        if (!pictures.empty()) {
            picturesDue.emplace_back(WARM_UP_SECONDS - PICTURE_AFTER, "00-busy");
        }
        tap(scene::centreOf(scene::tab("Hero")), 0);
        planSteps();
    }

    /// The player's part of a frame: lifts, taps on the target, the rain and the next step.
    void act() {
        // Lifts go out ahead of new touches, so a finger that went down in the last frame is up
        // before it can go down again. The exchange empties the list first.
        for (const platform::TouchInput& lift : std::exchange(lifts, {})) {
            game->touched(lift);
        }
        if (!sceneStart) {
            return;
        }
        const double at = elapsed();
        if (at >= nextRain) {
            scene::rain();
            // Adding to the planned time instead of to `at` keeps the average rate when frames
            // come late.
            nextRain += scene::RAIN_SECONDS;
        }
        if (at >= nextTap) {
            if (!tapsPaused) {
                tap(scene::targetSpot(), 1);
            }
            // Moves on during a pause too, so that no backlog of taps bursts out afterwards.
            nextTap += 1 / scene::TAPS_PER_SECOND;
        }
        // The window runs from 3 to 13 seconds of the scene, about 600 frames at 60 a second. The
        // first step of a Run comes at 15.5, so no step disturbs the average.
        if (task == Task::Run && !cpuFrom && at >= WARM_UP_SECONDS) {
            cpuFrom = processCpu();
            framesFrom = advances;
        }
        if (task == Task::Run && cpuFrom && !cpuDone && at >= WARM_UP_SECONDS + CPU_SECONDS) {
            cpuDone = true;
            const auto frames = static_cast<double>(advances - framesFrom);
            report("cpu_per_frame", (processCpu() - *cpuFrom) / frames);
            report("frames", frames);
            // The lower bound of 1 avoids a division by zero when no frame was drawn in the
            // window.
            report("draw_calls_mean", callSum / std::max(callFrames, 1));
            report("draw_calls_busy", mostCalls);
        }
        if (task == Task::Minimised && !readyTold && at >= WARM_UP_SECONDS) {
            readyTold = true;
            report("ready", 1);
        }
        // One step at most per frame, even when several are late, so that each step has a frame of
        // its own.
        if (!steps.empty() && at >= steps.front().at) {
            Step step = std::move(steps.front());
            steps.erase(steps.begin());
            // Steps of the same name share one entry, as the four tabs do. The pointer stays valid
            // because a std::map does not move its elements when others are added. A step without
            // a name stops the timing.
            current = step.name != nullptr && task == Task::Run ? &worst[step.name] : nullptr;
            step.act();
            if (!pictures.empty() && step.name != nullptr) {
                // Numbers start at 01, as "00" is the picture of the busy scene before any step.
                picturesDue.emplace_back(
                    at + PICTURE_AFTER,
                    fmt::format("{:02}-{}", ++picturesTaken, std::string(step.name)));
            }
        }
        if (endAt && at >= *endAt) {
            finish();
        }
    }

    struct Step {
        double at;
        /// Of the action whose frames are timed from here to the next step; null for none.
        const char* name;
        std::function<void()> act;
    };

    void planSteps() {
        // Without steps `endAt` stays empty too, so a minimised run goes on until it is ended from
        // outside.
        if (task == Task::Minimised || task == Task::Launch) {
            return;
        }
        // For a Run this is 14 seconds, so the first step comes at 15.5 and the end at 38.8. A
        // Memory run leaves out the 10 seconds of measuring and ends at 28.8.
        double at = WARM_UP_SECONDS + (task == Task::Run ? CPU_SECONDS : 0) + 1;
        const auto add = [&](double after, const char* name, std::function<void()> act) {
            at += after;
            steps.push_back({at, name, std::move(act)});
        };
        // The target is looked up when the step runs, not when it is planned, since rows and
        // buttons may have changed by then. It is captured by value because the action outlives
        // this method.
        const auto tapOn = [this](const std::function<const engine::DisplayObject&()>& target) {
            return [this, target] { tap(scene::centreOf(target()), 0); };
        };
        // "Hero" comes last because the steps below look for the row "pip_he" in the section that
        // is left open.
        for (const char* section : {"Skill", "Power", "Special", "Hero"}) {
            add(STEP_SECONDS, "tab opened",
                tapOn([section]() -> const engine::DisplayObject& { return scene::tab(section); }));
        }
        // Has no name, so the work of refreshing and scrolling the market is not counted as a
        // purchase.
        add(STEP_SECONDS, nullptr, [] {
            scene::giveGold();
            scene::showRow("pip_he");
        });
        add(STEP_SECONDS, "purchase",
            tapOn([]() -> const engine::DisplayObject& { return scene::buyButton("pip_he"); }));
        add(QUICK_SECONDS, "purchase",
            tapOn([]() -> const engine::DisplayObject& { return scene::buyButton("pip_he"); }));
        add(QUICK_SECONDS, "x100 purchase",
            tapOn([]() -> const engine::DisplayObject& { return scene::buyButton("pip_he", 2); }));
        add(STEP_SECONDS, "new location", [] { scene::enterNextLocation(); });
        // The taps on the target pause one step before the popup opens and resume one step after
        // it closes, so they cannot touch it. Each popup takes four steps, 6 seconds.
        const auto popup = [&](const std::function<const engine::DisplayObject&()>& opener) {
            add(STEP_SECONDS, nullptr, [this] { tapsPaused = true; });
            add(STEP_SECONDS, "popup", tapOn(opener));
            add(STEP_SECONDS, "popup closed", [this] {
                // With no popup open there is nothing to tap, and the step passes without effect.
                if (const engine::DisplayObject* close = scene::popupCloseButton()) {
                    tap(scene::centreOf(*close), 0);
                }
            });
            add(STEP_SECONDS, nullptr, [this] { tapsPaused = false; });
        };
        popup(scene::settingsIcon);
        popup([]() -> const engine::DisplayObject& { return scene::rowPicture("pip_he"); });
        endAt = at + STEP_SECONDS;
    }

    void finish() {
        if (game->renderer() != nullptr) {
            report("texture_bytes", static_cast<double>(game->renderer()->textureBytes()));
        }
        if (task == Task::Run) {
            Worst most;
            // Each kind of step is reported under its own name, such as "work purchase", and the
            // greatest of them all as plain "work". The two maxima are taken apart and may come
            // from different frames.
            for (const auto& [name, frames] : worst) {
                report("work " + name, frames.cpu);
                report("work_wall " + name, frames.wall);
                most.cpu = std::max(most.cpu, frames.cpu);
                most.wall = std::max(most.wall, frames.wall);
            }
            report("work", most.cpu);
            report("work_wall", most.wall);
            report("draw_calls", mostCalls);
        }
        // Keeps act() from finishing twice if more frames come after the signal was raised.
        endAt.reset();
        std::raise(SIGTERM);
    }

    /// What the frame just drawn shows, before it is presented.
    void savePicture(const std::string& name) const {
        const platform::PixelSize size = game->platform().window.drawableSize();
        const std::ptrdiff_t stride = std::ptrdiff_t{4} * size.width;
        base::Bitmap bitmap{size.width, size.height, base::Bytes(stride * size.height)};
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
        // OpenGL gives the bottom row first, so the rows are swapped end for end. With 5 rows, 0
        // changes with 4 and 1 with 3, and the middle one stays.
        for (int y = 0; y < size.height / 2; ++y) {
            const auto row = bitmap.pixels.begin() + y * stride;
            std::swap_ranges(row, row + stride, bitmap.pixels.end() - (y + 1) * stride);
        }
        sim::writePng(pictures / (name + ".png"), bitmap);
    }

    /// Down now, up in the next frame, at a point of the stage.
    void tap(Point stage, int finger) {
        // The platform expects window pixels: the stage point is scaled and then moved by the
        // corner of the viewport's area. The lift uses the same place even if the viewport changes
        // in between.
        const engine::Viewport view = game->viewport();
        const double x = view.area.x + stage.x * view.pixelScale();
        const double y = view.area.y + stage.y * view.pixelScale();
        game->touched({.id = finger, .phase = platform::TouchPhase::Began, .x = x, .y = y});
        lifts.push_back({.id = finger, .phase = platform::TouchPhase::Ended, .x = x, .y = y});
    }

    Task task;
    double since;
    bool prepare;
    std::filesystem::path pictures;
    std::vector<std::pair<double, std::string>> picturesDue;
    int picturesTaken = 0;
    std::unique_ptr<game::TW> game;

    bool rootBuilt = false;
    std::optional<double> sceneStart;
    std::vector<platform::TouchInput> lifts;
    double nextRain = 0;
    double nextTap = 0;
    bool tapsPaused = false;
    std::vector<Step> steps;
    std::optional<double> endAt;

    // References to the shared counts, so that the reporter's thread sees each change at once.
    std::atomic<long>& advances = counts.advances;
    std::atomic<long>& presented = counts.presented;
    // Having a value also marks that the measurement has begun, which draw() uses for the mean of
    // the draw calls.
    std::optional<double> cpuFrom;
    long framesFrom = 0;
    bool cpuDone = false;
    int mostCalls = 0;
    double callSum = 0;
    int callFrames = 0;

    engine::DrawList frame;
    std::map<std::string, Worst> worst;
    Worst* current = nullptr;

    bool readyTold = false;
};

int play(Task task, double since, bool prepare, const std::filesystem::path& pictures) {
    return desktop::run({.title = "Tidewell", .version = TIDEWELL_VERSION, .keepsSave = true},
                        [&](const platform::Platform& platform) {
                            return std::make_unique<PlayedGame>(platform, task, since, prepare,
                                                                pictures);
                        });
}

} // namespace

int runGameWindow(Task task, double since, const std::filesystem::path& pictures) {
    // Left unblocked, SIGUSR1 would by default end the process instead of asking for the counts.
    if (task == Task::Minimised) {
        // Before the platform starts its threads, which inherit the mask.
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        reportCountsOnSignal();
    }
    return play(task, since, false, pictures);
}

int prepareGameSave() {
    // With Memory, the early ending of a Launch does not apply, so the run reaches the point where
    // the record is saved.
    return play(Task::Memory, now(), true, {});
}

} // namespace speed
