#pragma once

namespace speed {

/// What a measured program is asked to do.
enum class Task {
    Launch,    ///< report the launch and end
    Run,       ///< warm up, then measure the processor's time, the draw calls and the worst frame
    Memory,    ///< everything that the scene does, for its peak memory
    Minimised, ///< count what happens while the window is minimised
};

/// The reference: a bare window of 480 x 800 with OpenGL ES 2 that draws an opaque background and
/// 300 blended sprites of 64 pixels, moving, 60 times a second. `since` is when its process was
/// started, on the steady clock.
int runBareWindow(Task task, double since);

} // namespace speed
