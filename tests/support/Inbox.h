#pragma once

#include <functional>
#include <map>

namespace sim {

/// The platform's answers on their way to the application, and the steady time they travel by.
class Inbox {
public:
    void post(std::function<void()> answer, double delaySeconds = 0);

    void advance(double seconds) { time += seconds; }
    /// Hands over what is due. What is posted meanwhile waits for the next delivery.
    void deliver();
    void clear() { waiting.clear(); }

    /// Seconds since the platform was made, whatever is done to the wall clock.
    double now() const { return time; }

private:
    double time = 0;
    std::multimap<double, std::function<void()>> waiting;
};

} // namespace sim
