// Replays a fuzz target's inputs without libFuzzer: every file that is named, or that lies in a
// named folder, and then a fixed number of variations of them.
//
//     tidewell-fuzz-replay-<target> [--mutations N] [--seed S] FILE|FOLDER...

#include "Fuzz.h"
#include "Mutator.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

// Only the sanitizers' runtime has it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime gives it this name.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

base::Bytes readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> inputsUnder(const fs::path& path) {
    std::vector<fs::path> files;
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
                files.push_back(entry.path());
            }
        }
    } else if (fs::exists(path)) {
        files.push_back(path);
    }
    std::ranges::sort(files);
    return files;
}

/// An input that takes longer hangs, as libFuzzer's own limit has it.
constexpr unsigned SECONDS_PER_INPUT = 10;

const base::Bytes* running = nullptr;
const char* const KEPT = "fuzz-failed-input";

/// Keeps the input that failed, so that it can be looked at and committed.
void keepRunning() {
    if (running == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen(KEPT, "wb")) {
        std::fwrite(running->data(), 1, running->size(), file);
        std::fclose(file);
        std::fprintf(stderr, "fuzz: the input is kept in %s/%s\n", fs::current_path().c_str(),
                     KEPT);
    }
    running = nullptr;
}

void run(const base::Bytes& input) {
    running = &input;
    alarm(SECONDS_PER_INPUT);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
    running = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(keepRunning);
    }
    std::signal(SIGABRT, [](int) { keepRunning(); });
    std::signal(SIGALRM, [](int) {
        std::fputs("fuzz: an input takes too long\n", stderr);
        std::abort();
    });
    long mutations = 0;
    std::uint64_t seed = 1;
    std::vector<fs::path> files;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--mutations" && at + 1 < argc) {
            mutations = std::stol(argv[++at]);
        } else if (argument == "--seed" && at + 1 < argc) {
            seed = std::stoull(argv[++at]);
        } else if (argument.starts_with("--")) {
            std::cerr << "usage: " << argv[0] << " [--mutations N] [--seed S] FILE|FOLDER...\n";
            return 2;
        } else {
            const auto found = inputsUnder(argument);
            files.insert(files.end(), found.begin(), found.end());
        }
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<base::Bytes> corpus;
    for (const fs::path& file : files) {
        std::cout << "input " << file.filename().string() << std::endl;
        corpus.push_back(readFile(file));
        run(corpus.back());
    }
    fuzz::Mutator mutator(corpus, seed);
    for (long count = 0; count < mutations; ++count) {
        run(mutator.next());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << files.size() << " inputs and " << mutations << " variations in " << took.count()
              << " s\n";
    return 0;
}
