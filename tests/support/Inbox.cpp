#include "support/Inbox.h"

namespace sim {

namespace {

/// Frame times do not add up exactly.
constexpr double TIME_SLACK = 1e-6;

} // namespace

void Inbox::post(std::function<void()> answer, double delaySeconds) {
    waiting.emplace(time + delaySeconds, std::move(answer));
}

void Inbox::deliver() {
    auto due = std::distance(waiting.begin(), waiting.upper_bound(time + TIME_SLACK));
    for (; due > 0 && !waiting.empty(); --due) {
        waiting.extract(waiting.begin()).mapped()();
    }
}

} // namespace sim
