// A loop that runs on all cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace bake {

/// Calls `work` for each index below `count`, starting them in order. If any call throws, one of
/// the exceptions is passed on once all threads have ended.
template <typename Work>
void inParallel(std::size_t count, const Work& work) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers;
    while (workers.size() < std::min(cores, count))
        workers.push_back(std::async(std::launch::async, [&] {
            for (std::size_t index = next++; index < count; index = next++)
                work(index);
        }));
    for (auto& worker : workers)
        worker.get();
}

} // namespace bake
