// Measures the game in its busiest scene against a bare window that draws an opaque background and
// 300 blended sprites, in one run, and prints a table of the figures against their targets. Each
// figure comes from a process of its own, which this program starts from itself: the bare window,
// the shipped game in a window of the desktop, each in a virtual X server that it starts, and the
// game on the simulated phone for the logic alone.
//
//     tidewell-speed [--launches N] [--pictures FOLDER]
//
// With a folder for pictures, the game saves what it shows in the busy scene and after each step
// of its play there.

#include "Bare.h"
#include "Child.h"
#include "GameWindow.h"
#include "Logic.h"
#include "Measure.h"

#include <fmt/core.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace speed {

namespace {

namespace fs = std::filesystem;

constexpr double MIB = 1024.0 * 1024.0;
/// A window of 480 x 800 on the first, of 960 x 1600 with the 2x assets on the second.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 900;
constexpr int SCREEN_HEIGHT_2X = 1800;
/// How long a measured program may take for its whole task.
constexpr double PATIENCE = 180;
constexpr double MINIMISED_SECONDS = 5;

// The link names the running binary itself, so the children start the same program whatever the
// working folder or argv[0] was.
fs::path self() {
    return fs::read_symlink("/proc/self/exe");
}

// The word that follows --task on a child's command line. taskNamed finds a task by comparing
// against these words, so a new task needs a case here and a place in the list there.
std::string taskName(Task task) {
    switch (task) {
    case Task::Launch:
        return "launch";
    case Task::Run:
        return "run";
    case Task::Memory:
        return "memory";
    case Task::Minimised:
        return "minimised";
    }
    return "";
}

// Throws for an unknown word, which includes the empty text that main passes when --task is
// absent.
Task taskNamed(const std::string& name) {
    for (const Task task : {Task::Launch, Task::Run, Task::Memory, Task::Minimised}) {
        if (taskName(task) == name) {
            return task;
        }
    }
    throw std::runtime_error("no task " + name);
}

// Takes its own copy, so sorting leaves the caller's order alone. Five values give index 2, the
// middle one; four give index 2 as well, the upper of the middle two. An empty list makes at()
// throw.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// Processor time of all the threads of a process, from the scheduler's own count.
double threadsCpu(pid_t process) {
    double seconds = 0;
    for (const auto& thread : fs::directory_iterator(fmt::format("/proc/{}/task", process))) {
        std::ifstream stat(thread.path() / "schedstat");
        double nanoseconds = 0;
        // The first number in schedstat is the time spent on a processor, in nanoseconds:
        // 1500000000 adds 1.5 s. A thread that ends during the walk can no longer be read and is
        // left out.
        if (stat >> nanoseconds) {
            seconds += nanoseconds / 1e9;
        }
    }
    return seconds;
}

// Gives an empty text when the file cannot be opened.
std::string firstLine(const fs::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

/// What the whole run found.
struct Figures {
    // Times are kept in seconds and memory in bytes; print turns them into milliseconds and MiB.
    double bareLaunch = 0, gameLaunch = 0, gameFirstFrame = 0;
    double bareCpu = 0, gameCpu = 0;
    double gameCalls = 0, gameCallsMean = 0, gameCallsBusy = 0;
    double bareMemory = 0, gameMemory = 0, gameMemory2x = 0, textures = 0, textures2x = 0;
    double bareWorst = 0, gameWorst = 0, bareWorstWall = 0, gameWorstWall = 0;
    /// By the processor's time and by the wall clock.
    std::map<std::string, std::pair<double, double>> worstByAction;
    // Frames and advances are differences between two counts taken while minimised. The share is a
    // fraction of one core, so 0.01 is 1 %.
    double minimisedFrames = 0, minimisedAdvances = 0, minimisedShare = 0;
    bool minimisedNoticed = false;
    double logicSpeed = 0, logicLevel = 0;
    double bareFrames = 0, gameFrames = 0;
    std::string renderer;
};

// Runs every measured program as a child, each finished before the next starts, so that they do
// not compete for the processor. It owns a scratch folder that holds the error log and the save
// folders of the children.
class Benchmark {
public:
    Benchmark(int launches, fs::path pictures) : launches(launches), pictures(std::move(pictures)) {
        std::string pattern = (fs::temp_directory_path() / "tidewell-speed-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so the pattern must be a
        // writable string, and afterwards it holds the real path.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no scratch folder");
        }
        scratch = pattern;
        log = (scratch / "errors.log").string();
    }

    // A copy would remove the same scratch folder a second time, possibly while the other object
    // still uses it.
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;

    ~Benchmark() {
        // With an error code remove_all reports failure without throwing; a filesystem error
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    Figures run() {
        Figures figures;
        // Both servers are declared before any child, so they outlive all the children that draw
        // on them.
        XServer screen(SCREEN_WIDTH, SCREEN_HEIGHT, log);
        XServer screen2x(SCREEN_WIDTH, SCREEN_HEIGHT_2X, log);
        say("preparing the record of the busiest scene");
        {
            Child prepare({self(), "--prepare"}, environment(screen, "prepared"), log);
            // An await that runs out of time gives an empty optional, which also compares unequal
            // to 1, so silence and a reported failure both stop the run here.
            if (prepare.await("prepared", PATIENCE) != 1) {
                throw std::runtime_error("the record could not be prepared");
            }
            // Later children start from copies of this save folder, so the process that fills it
            // has to be done before the first copy is made.
            prepare.finish(PATIENCE);
        }

        say(fmt::format("launching each {} times", launches));
        std::vector<double> bare;
        std::vector<double> game;
        std::vector<double> gameFirst;
        // The bare window and the game take turns within a round, so a slow drift in the machine's
        // load falls on both medians alike.
        for (int round = 0; round < launches; ++round) {
            Child bareChild(measure("bare", Task::Launch), environment(screen), log);
            bareChild.finish(PATIENCE);
            // A figure that the child did not report makes at() throw and ends the benchmark, so
            // it cannot slip into the table as a zero.
            bare.push_back(bareChild.found.at("launch"));
            figures.renderer = bareChild.texts["renderer"];
            Child gameChild(measure("game", Task::Launch), environment(screen, "launch"), log);
            gameChild.finish(PATIENCE);
            game.push_back(gameChild.found.at("launch"));
            gameFirst.push_back(gameChild.found.at("first_frame"));
        }
        figures.gameFirstFrame = median(gameFirst);
        figures.bareLaunch = median(bare);
        figures.gameLaunch = median(game);

        say("running the bare window");
        {
            Child child(measure("bare", Task::Run), environment(screen), log);
            child.finish(PATIENCE);
            figures.bareCpu = child.found.at("cpu_per_frame");
            figures.bareWorst = child.found.at("work");
            figures.bareWorstWall = child.found.at("work_wall");
            figures.bareFrames = child.found.at("frames");
            figures.bareMemory = child.peakBytes;
        }

        say("playing the busiest scene");
        {
            std::vector<std::string> arguments = measure("game", Task::Run);
            if (!pictures.empty()) {
                // The path is made absolute here, against this process's working folder. The
                // position of the option does not matter, as main looks names up anywhere in the
                // list.
                arguments.insert(arguments.end(), {"--pictures", fs::absolute(pictures)});
            }
            Child child(arguments, environment(screen, "run"), log);
            child.finish(PATIENCE);
            figures.gameCpu = child.found.at("cpu_per_frame");
            figures.gameFrames = child.found.at("frames");
            figures.gameCalls = child.found.at("draw_calls");
            figures.gameCallsBusy = child.found.at("draw_calls_busy");
            figures.gameCallsMean = child.found.at("draw_calls_mean");
            figures.gameWorst = child.found.at("work");
            figures.gameWorstWall = child.found.at("work_wall");
            for (const auto& [name, value] : child.found) {
                // The trailing space separates figures for one action from the totals "work" and
                // "work_wall", which match neither prefix. "work_wall tap" loses its first 10
                // characters and sets the second time of "tap"; "work tap" loses 5 and sets the
                // first.
                if (name.starts_with("work ")) {
                    figures.worstByAction[name.substr(5)].first = value;
                } else if (name.starts_with("work_wall ")) {
                    figures.worstByAction[name.substr(10)].second = value;
                }
            }
        }

        say("measuring peak memory");
        {
            Child child(measure("game", Task::Memory), environment(screen, "memory"), log);
            child.finish(PATIENCE);
            figures.gameMemory = child.peakBytes;
            figures.textures = child.found.at("texture_bytes");
        }
        {
            // Only the X server differs from the run before. The bare window is not measured on
            // the taller screen, so print compares both peaks with the same bare figure.
            Child child(measure("game", Task::Memory), environment(screen2x, "memory2x"), log);
            child.finish(PATIENCE);
            figures.gameMemory2x = child.peakBytes;
            figures.textures2x = child.found.at("texture_bytes");
        }

        say("minimising");
        minimise(screen, figures);

        say("running the logic alone");
        {
            Child child({self(), "--logic"}, environment(screen), log);
            // The logic run gets four times the usual patience, 720 s.
            child.finish(PATIENCE * 4);
            figures.logicSpeed = child.found.at("logic_speed");
            figures.logicLevel = child.found.at("logic_level");
        }
        return figures;
    }

private:
    // The last argument is the moment of this call, from which the child counts its launch time.
    // Build the list right before starting the child, or the delay is counted as launch time. The
    // clock behind now() has to mean the same in both processes.
    std::vector<std::string> measure(const std::string& program, Task task) const {
        return {self(),
                "--measure",
                program,
                "--task",
                taskName(task),
                "--since",
                fmt::format("{:.9f}", now())};
    }

    /// The X server's, with a save folder of its own copied from the prepared one.
    std::map<std::string, std::string> environment(const XServer& screen,
                                                   const std::string& save = "") {
        // The x11 driver puts the window on the virtual server. The disk audio driver lets sound
        // be produced without a sound device, and its output is thrown away.
        std::map<std::string, std::string> env{{"DISPLAY", screen.display()},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"SDL_AUDIODRIVER", "disk"},
                                               {"SDL_DISKAUDIOFILE", "/dev/null"}};
        if (!save.empty()) {
            // The counter gives every child a folder of its own, so progress saved by one does not
            // change the start of the next. The prepared record must be the first save asked for:
            // it gets number 1, and the copy below relies on the name "prepared-1".
            const fs::path folder = scratch / fmt::format("{}-{}", save, ++saves);
            if (save != "prepared") {
                fs::copy(scratch / "prepared-1", folder, fs::copy_options::recursive);
            }
            env["XDG_DATA_HOME"] = folder.string();
        }
        return env;
    }

    // Takes the game's window off the screen, then compares its counters and processor time across
    // a quiet stretch of MINIMISED_SECONDS.
    void minimise(const XServer& screen, Figures& figures) {
        const auto env = environment(screen, "minimised");
        Child child(measure("game", Task::Minimised), env, log);
        if (!child.await("ready", PATIENCE)) {
            throw std::runtime_error("the game did not get going");
        }
        const std::map<std::string, std::string> display{{"DISPLAY", screen.display()}};
        std::string window =
            runCommand({"xdotool", "search", "--pid", std::to_string(child.pid())}, display);
        // xdotool prints one window per line and the first is kept: "41\n42\n" becomes "41".
        // Without a line break the whole text stays.
        window = window.substr(0, window.find('\n'));
        // The window manager's part in minimising: the window is taken off the screen.
        runCommand({"xdotool", "windowunmap", window}, display);
        // A missing notice is not an error here; it is recorded, and print tells of it.
        figures.minimisedNoticed = child.await("deactivated", 5).has_value();
        // Gives frames still under way time to finish, so that they do not count as drawn while
        // minimised.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto counts = [&] {
            // The signal asks the child for its running totals. Both must arrive within their
            // time, or there is nothing to subtract.
            kill(child.pid(), SIGUSR1);
            const auto advances = child.await("advances", 5);
            const auto presented = child.await("presented", 5);
            if (!advances || !presented) {
                throw std::runtime_error("the game did not tell what it did while minimised");
            }
            return std::pair(*advances, *presented);
        };
        const auto before = counts();
        // The processor time is sampled inside the two counts, which keeps most of the cost of
        // answering the signals out of the share.
        const double cpuFrom = threadsCpu(child.pid());
        const double from = now();
        std::this_thread::sleep_for(std::chrono::duration<double>(MINIMISED_SECONDS));
        // Divides by the time that really passed, as a sleep may last longer than asked: 0.02 s of
        // work in 5 s gives 0.004. Several busy threads could bring it above 1.
        figures.minimisedShare = (threadsCpu(child.pid()) - cpuFrom) / (now() - from);
        const auto after = counts();
        figures.minimisedAdvances = after.first - before.first;
        figures.minimisedFrames = after.second - before.second;
        runCommand({"xdotool", "windowmap", window}, display);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        kill(child.pid(), SIGTERM);
        child.finish(PATIENCE);
    }

    // Progress goes to the error stream, so standard output carries only the report and can be
    // redirected to a file.
    static void say(const std::string& what) { std::cerr << "... " << what << '\n'; }

    int launches;
    fs::path pictures;
    fs::path scratch;
    std::string log;
    int saves = 0;
};

// The asterisks make a miss bold when the table is shown as Markdown.
std::string verdict(bool pass) {
    return pass ? "pass" : "**miss**";
}

void print(const Figures& f) {
    const auto ms = [](double seconds) { return fmt::format("{:.2f} ms", seconds * 1000); };
    const auto mib = [](double bytes) { return fmt::format("{:.0f} MiB", bytes / MIB); };
    // These are floating-point divisions, so a bare figure of zero prints as inf or nan and does
    // not stop the report.
    const auto ratio = [](double game, double bare) { return fmt::format("{:.2f}", game / bare); };
    fmt::print("| Measure | Game | Bare window | Ratio | Target | |\n|---|---|---|---|---|---|\n");
    const auto row = [](const std::string& measure, const std::string& game,
                        const std::string& bare, const std::string& ratio,
                        const std::string& target, bool pass) {
        fmt::print("| {} | {} | {} | {} | {} | {} |\n", measure, game, bare, ratio, target,
                   verdict(pass));
    };
    row("launch until the game root is built (bare: first frame)", ms(f.gameLaunch),
        ms(f.bareLaunch), ratio(f.gameLaunch, f.bareLaunch), "at most 2 ×",
        f.gameLaunch <= 2 * f.bareLaunch);
    row("CPU per frame, whole process", ms(f.gameCpu), ms(f.bareCpu), ratio(f.gameCpu, f.bareCpu),
        "at most 1 ×", f.gameCpu <= f.bareCpu);
    // The bare window's 2 is a fixed number here, not a measured one: a game figure of 18 gives a
    // ratio of 9.00.
    row("draw calls in a frame, most", fmt::format("{:.0f}", f.gameCalls), "2",
        ratio(f.gameCalls, 2), "at most 25", f.gameCalls <= 25);
    // The verdict rests on the difference, not on the ratio shown beside it: 180 MiB against 90
    // MiB prints 2.00 and still passes, being 90 MiB over.
    row("peak memory, 1x assets", mib(f.gameMemory), mib(f.bareMemory),
        ratio(f.gameMemory, f.bareMemory), "at most 100 MiB over",
        f.gameMemory - f.bareMemory <= 100 * MIB);
    row("peak memory, 2x assets", mib(f.gameMemory2x), mib(f.bareMemory),
        ratio(f.gameMemory2x, f.bareMemory), "at most 250 MiB over",
        f.gameMemory2x - f.bareMemory <= 250 * MIB);
    row("the game's own work in its worst frame", ms(f.gameWorst), ms(f.bareWorst),
        ratio(f.gameWorst, f.bareWorst), "within 16.67 ms", f.gameWorst <= FRAME_SECONDS);
    row("the same by the wall clock, waits included", ms(f.gameWorstWall), ms(f.bareWorstWall),
        ratio(f.gameWorstWall, f.bareWorstWall), "within 16.67 ms",
        f.gameWorstWall <= FRAME_SECONDS);
    // Both conditions must hold: a single frame drawn misses the target even if the processor
    // share is tiny.
    row("minimised: frames drawn, CPU of a core",
        fmt::format("{:.0f}, {:.2f} %", f.minimisedFrames, f.minimisedShare * 100), "—", "—",
        "none, under 1 %", f.minimisedFrames == 0 && f.minimisedShare < 0.01);
    row("game logic without drawing", fmt::format("{:.0f} × real time", f.logicSpeed), "—", "—",
        "200 × or faster", f.logicSpeed >= 200);

    fmt::print("\nThe game's own work (its logic and its draw list, without the renderer) in "
               "the worst frame\naround each action, in processor time and by the wall clock:\n");
    // The map is ordered by name, so the actions appear alphabetically and not in the order they
    // were played.
    for (const auto& [action, times] : f.worstByAction) {
        fmt::print("  {:<14} {:>9} {:>9}\n", action, ms(times.first), ms(times.second));
    }
    fmt::print("  {:<14} {:>9} {:>9}\n", "(bare window)", ms(f.bareWorst), ms(f.bareWorstWall));
    fmt::print("Launches: the game's first frame (its preloader) after {}, the median of each "
               "program's launches.\n",
               ms(f.gameFirstFrame));
    fmt::print("Textures held by the renderer at the end: {} with the 1x assets, {} with the 2x.\n",
               mib(f.textures), mib(f.textures2x));
    fmt::print("Draw calls: {:.1f} a frame on average and {:.0f} at most in the busy scene, {:.0f} "
               "at most with the actions.\n",
               f.gameCallsMean, f.gameCallsBusy, f.gameCalls);
    fmt::print("CPU averaged over {:.0f} frames of the game and {:.0f} of the bare window.\n",
               f.gameFrames, f.bareFrames);
    // The advanced frames are shown for information; the verdict above looks at drawn frames and
    // processor share alone.
    fmt::print("Minimised for {:.0f} s: {:.0f} frames advanced; the game {} that it was "
               "minimised.\n",
               MINIMISED_SECONDS, f.minimisedAdvances,
               f.minimisedNoticed ? "was told" : "was NOT told");
    fmt::print("The logic alone played on to level {:.0f}.\n", f.logicLevel);
    // Three load averages below 10, such as "0.52 0.58 0.59", take exactly 14 characters, which
    // leaves out the process counts after them. The number of cores may be 0 where the system
    // cannot tell.
    fmt::print("Machine: {} cores, {}; load average at the end {}.\n",
               std::thread::hardware_concurrency(), f.renderer,
               firstLine("/proc/loadavg").substr(0, 14));
}

// Returns 0 even when a target is missed: a miss shows in the table, and only an exception makes
// the exit code 1.
int orchestrate(int launches, const fs::path& pictures) {
    Benchmark benchmark(launches, pictures);
    print(benchmark.run());
    return 0;
}

} // namespace

} // namespace speed

// One binary plays every part. --prepare and --logic count only as the first argument, --measure
// selects a measured window, and without any of them the program runs the whole benchmark.
int main(int argc, char** argv) {
    using namespace speed;
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const auto option = [&](const std::string& name) -> std::optional<std::string> {
            // Comparing k + 1 with the size keeps an empty list from wrapping below zero, and a
            // name in last place, with no value after it, counts as absent. The first occurrence
            // wins.
            for (std::size_t k = 0; k + 1 < args.size(); ++k) {
                if (args[k] == name) {
                    return args[k + 1];
                }
            }
            return std::nullopt;
        };
        if (!args.empty() && args[0] == "--prepare") {
            return prepareGameSave();
        }
        if (!args.empty() && args[0] == "--logic") {
            return runLogic();
        }
        if (const auto program = option("--measure")) {
            const Task task = taskNamed(option("--task").value_or(""));
            const double since = std::stod(option("--since").value_or("0"));
            return *program == "bare"
                       ? runBareWindow(task, since)
                       : runGameWindow(task, since, option("--pictures").value_or(""));
        }
        // Text that is not a number makes stoi throw, which ends in the handler below.
        return orchestrate(std::stoi(option("--launches").value_or("5")),
                           option("--pictures").value_or(""));
    } catch (const std::exception& error) {
        std::cerr << "tidewell-speed: " << error.what() << '\n';
        return 1;
    }
}
