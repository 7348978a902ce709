#pragma once

namespace speed {

/// Plays the busiest scene on the simulated phone of the tests, which draws nothing, and reports
/// how many seconds of play pass in a second of real time.
int runLogic();

} // namespace speed
