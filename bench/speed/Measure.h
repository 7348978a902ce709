#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

/// Clocks and the line format in which a measured program tells the benchmark what it found.
namespace speed {

/// Seconds on the steady clock, which every process of the machine shares.
inline double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// User and system time of the whole process, all its threads included.
inline double processCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Processor time of the calling thread alone, which a busy machine's other work does not swell.
inline double threadCpu() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// One finding, as a line "speed <name> <value>" on the standard output.
inline void report(const std::string& name, double value) {
    std::printf("speed %s %.9g\n", name.c_str(), value);
    std::fflush(stdout);
}

/// A finding in words, as a line "text <name> <words>".
inline void reportText(const std::string& name, const std::string& words) {
    std::printf("text %s %s\n", name.c_str(), words.c_str());
    std::fflush(stdout);
}

/// Times a piece of work on the calling thread, by the wall clock and by its processor time.
struct Stopwatch {
    double wallFrom = now();
    double cpuFrom = threadCpu();

    double wall() const { return now() - wallFrom; }
    double cpu() const { return threadCpu() - cpuFrom; }
};

/// The longest of a set of frames' work, by either measure.
struct Worst {
    double cpu = 0;
    double wall = 0;

    void add(const Stopwatch& work) {
        cpu = std::max(cpu, work.cpu());
        wall = std::max(wall, work.wall());
    }
};

/// How long each frame is given at 60 a second.
constexpr double FRAME_SECONDS = 1.0 / 60;
/// Time at the start of a run that is not measured: caches fill and the scene gets going.
constexpr double WARM_UP_SECONDS = 3;
/// The frames over which the processor's time is averaged.
constexpr double CPU_SECONDS = 10;

} // namespace speed
