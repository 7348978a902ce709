/*
 * Holds the stage's size in logical pixels, shared by the prototype's scenes.
 */
#pragma once

namespace prototype {

struct Constants {
    Constants() = delete;

    static constexpr int STAGE_WIDTH = 480;
    static constexpr int STAGE_HEIGHT = 800;
};

} // namespace prototype
