/*
 * Runs the desktop main loop without a real screen or speaker, and checks the parts around it.
 * RunTest gives run() a Scripted application, which performs one step per frame and writes each
 * callback into a log, so that a test compares the whole course of events as one string. The tests
 * after it check window size, language codes, day boundaries and file access without the loop.
 * Environment variables are set before the code that reads them and restored when their Variable
 * goes.
 */
#include "platform/desktop/Desktop.h"

#include "Fixtures.h"
#include "platform/desktop/FolderFiles.h"
#include "platform/desktop/LinuxSystem.h"
#include "platform/desktop/SaveFolder.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/WallClock.h"
#include "support/SimClock.h"

#include <SDL.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>

namespace desktop {
namespace {

/// Notes what it is told, and runs one step of a script in each frame.
struct Scripted final : platform::Application {
    using Steps = std::vector<std::function<void()>>;

    // The log belongs to the fixture, since the destructor still writes to it and the test reads
    // it after the application is gone.
    Scripted(std::string& log, Steps steps) : log(log), steps(std::move(steps)) {}
    // Tells whether the OpenGL context is still current, that is, whether the application goes
    // before its window does.
    ~Scripted() override { log += SDL_GL_GetCurrentContext() != nullptr ? "gone" : "too late"; }

    void activated() override { log += "activated "; }
    void deactivated() override { log += "deactivated "; }
    void quitting() override { log += "quitting "; }
    void touched(const platform::TouchInput& touch) override {
        // The phase picks the letter: 0 gives H, 1 gives B, and so on, followed by the touch's id.
        log += fmt::format("{}{} ", "HBME"[static_cast<int>(touch.phase)], touch.id);
    }
    void wheeled(double /*x*/, double /*y*/, double notches) override {
        log += fmt::format("wheel{} ", notches);
    }
    void advance(double /*seconds*/) override {
        // Past the last step the frames do nothing, so a script has to end with a quit or a
        // failure for run() to return.
        if (frames < steps.size()) {
            steps[frames++]();
        }
    }
    bool draw(bool windowLostPicture) override { return windowLostPicture; }

    std::string& log;
    Steps steps;
    std::size_t frames = 0;
};

class RunTest : public testing::Test {
protected:
    // Starts from an empty log and returns the exit code; what went to stderr is left in errors.
    int play(const Scripted::Steps& steps, bool keepsSave = true) {
        log.clear();
        testing::internal::CaptureStderr();
        const int code = run({"Tidewell", "1.0.0", keepsSave},
                             [&](const auto&) { return std::make_unique<Scripted>(log, steps); });
        errors = testing::internal::GetCapturedStderr();
        return code;
    }

    // SDL copies the event into its queue, so the address of a parameter will do.
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    static void close() { push({.type = SDL_QUIT}); }

    ScratchFolder scratch;
    // Keeps the save folder within the scratch folder, away from the user's own data.
    Variable data{"XDG_DATA_HOME", scratch.path};
    Variable video{"SDL_VIDEODRIVER", "offscreen"};
    Variable sound{"SDL_AUDIODRIVER", "dummy"};
    std::string log;
    std::string errors;
};

TEST_F(RunTest, QuitsInOrderHoweverItIsAsked) {
    // By default either signal would end the test process, so reaching the checks already shows
    // that run() handles them.
    for (const auto& ask : Scripted::Steps{close, [] { raise(SIGTERM); }, [] { raise(SIGINT); }}) {
        EXPECT_EQ(play({ask}), 0) << errors;
        EXPECT_EQ(log, "activated quitting gone");
    }
}

TEST_F(RunTest, RunsNoMoreThanSixtyFramesASecond) {
    std::vector<std::chrono::steady_clock::time_point> times;
    // 32 times span 31 frames, at 60 a second about 517 ms, so 500 leaves some room.
    Scripted::Steps steps(32, [&] { times.push_back(std::chrono::steady_clock::now()); });
    steps.emplace_back(close);
    ASSERT_EQ(play(steps), 0);
    EXPECT_GE(times.back() - times.front(), std::chrono::milliseconds(500));
}

TEST_F(RunTest, TellsTheMouseAndEachFingerApart) {
    // All events are queued in one frame. The mouse is touch 0, and fingers are numbered from 1 as
    // they come down, whatever SDL's id: finger 0 becomes 1 and finger 77 becomes 2. The right
    // button leaves no entry, motion before a press gives H, and the wheel's sign is turned round.
    play({[] {
        push({.type = SDL_MOUSEMOTION});
        push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}});
        push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT}});
        push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 0}});
        push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 77}});
        push({.type = SDL_MOUSEMOTION});
        push({.tfinger = {.type = SDL_FINGERUP, .fingerId = 0}});
        push({.tfinger = {.type = SDL_FINGERMOTION, .fingerId = 77}});
        push({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT}});
        push({.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = -2}});
        close();
    }});
    EXPECT_EQ(log, "activated H0 B0 B1 B2 M0 E1 M2 E0 wheel2 quitting gone");
}

TEST_F(RunTest, ASecondCopyStepsBackUnlessItKeepsNoSave) {
    // Stands in for a running copy by holding the save folder that run() will want.
    const SaveFolder firstCopy(scratch.path / "tidewell");
    EXPECT_NE(play({close}), 0);
    EXPECT_EQ(errors, "Tidewell: another copy is already running\n");
    // Even the destructor would have logged something, so no application was built at all.
    EXPECT_EQ(log, "");
    EXPECT_EQ(play({close}, false), 0);
}

TEST_F(RunTest, AFailureIsOneLine) {
    // The line break in the message comes out as a space, which keeps the report to one line.
    EXPECT_NE(play({[] { throw std::runtime_error("no\ncatalogue"); }}), 0);
    EXPECT_EQ(errors, "Tidewell: no catalogue\n");
    // A failure skips quitting, but the application is still destroyed while its context is
    // current.
    EXPECT_EQ(log, "activated gone");

    // The first is no driver at all, and the second has no OpenGL.
    for (const char* name : {"none", "dummy"}) {
        const Variable driver("SDL_VIDEODRIVER", name);
        EXPECT_NE(play({close}), 0);
        EXPECT_THAT(errors, testing::MatchesRegex("Tidewell: cannot open a window[^\n]*\n"));
    }
}

TEST(Window, FitsTheDisplayInProportion) {
    using Size = platform::PixelSize;
    // Windows are 3 to 5. Height 900 gives 800, eight ninths of it; for 768 that would be 682.67,
    // and 680 by 408 keeps the proportion in whole pixels. On the narrow 720 by 1600 display the
    // width is the limit, hence 720 by 1200.
    for (const auto& [display, window] :
         std::vector<std::pair<Size, Size>>{{{1600, 900}, {480, 800}},
                                            {{1920, 1080}, {576, 960}},
                                            {{3840, 2160}, {1152, 1920}},
                                            {{1366, 768}, {408, 680}},
                                            {{720, 1600}, {720, 1200}}}) {
        EXPECT_EQ(windowSizeFor(display), window) << display.height;
    }
}

TEST(System, SpellsLanguagesAsTheCatalogueDoes) {
    const Variable noList("LANGUAGE", "");
    // For Chinese the region decides: SG gives zh_cn, while TW and HK both give zh_hk. The
    // encoding and the part after @ play no role.
    for (const auto& [locale, code] : std::map<std::string, std::string>{{"C.UTF-8", "en"},
                                                                         {"de_AT@euro", "de"},
                                                                         {"ja_JP.UTF-8", "jp"},
                                                                         {"fil_PH", "tl"},
                                                                         {"zh_SG", "zh_cn"},
                                                                         {"zh_TW.UTF-8", "zh_hk"},
                                                                         {"zh_HK", "zh_hk"},
                                                                         {"fr_FR", "fr"}}) {
        const Variable all("LC_ALL", locale);
        EXPECT_EQ(LinuxSystem("").language(), code) << locale;
    }
    const Variable list("LANGUAGE", "pt_BR:en");
    const Variable all("LC_ALL", "pt_BR.UTF-8");
    // The whole list is kept in order, here with a hyphen before the region, unlike the codes
    // above.
    EXPECT_THAT(LinuxSystem("").preferredLanguages(), testing::ElementsAre("pt-BR", "en"));
}

TEST(Clocks, AgreeOnMidnightAcrossSummerTime) {
    const Variable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    sim::SimClock simulated(1);
    simulated.zone = sim::SimClock::CENTRAL_EUROPE;
    for (const std::int64_t change : {simulated.zone.summerStart, simulated.zone.summerEnd}) {
        // Covers 25 hours on both sides of each change in half-hour steps, so the days before, of
        // and after it are compared.
        for (std::int64_t time = change - 90'000; time < change + 90'000; time += 1800) {
            EXPECT_EQ(WallClock().dayStart(time), simulated.dayStart(time)) << time;
        }
    }
    // A fixed value, in case both clocks are wrong alike. The two times are 46800 s apart, 13
    // hours, though local clocks read 14:00, because the change skipped an hour.
    EXPECT_EQ(WallClock().dayStart(1'743'336'000), 1'743'289'200);
}

TEST(Files, StayInsideTheirFolder) {
    const ScratchFolder scratch;
    for (const char* name : {"app/data/b", "app/data/a", "app/data/more/c", "secret"}) {
        scratch.write(name, "x");
    }
    const FolderFiles files(scratch.path / "app");
    // Names come sorted, though b was written first, and the subfolder and its contents are left
    // out.
    EXPECT_THAT(files.list("data"), testing::ElementsAre("data/a", "data/b"));
    EXPECT_EQ(files.read("data/a"), base::toBytes("x"));
    // A folder, a path that climbs out and an absolute path each give nothing, though the file
    // they lead to exists in the last two cases.
    EXPECT_FALSE(files.read("data") || files.read("data/../../secret") ||
                 files.read(scratch.path / "secret"));
    EXPECT_TRUE(files.list("..").empty() && files.list("none").empty());
}

} // namespace
} // namespace desktop
