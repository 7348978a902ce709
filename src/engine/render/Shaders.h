#pragma once

#include "engine/render/ColorMatrix.h"
#include "engine/render/Gl.h"

#include <cstdint>
#include <map>

namespace engine {

/// Filters and thresholds travel with the vertices, so that unlike ones share a draw call.
struct Vertex {
    /// From -1 to 1 across the drawable.
    std::array<float, 2> position{};
    std::array<float, 2> texel{};
    /// Premultiplied.
    std::array<std::uint8_t, 4> color{};
    ColorMatrix filter;
    /// The mask's texel, and the threshold.
    std::array<float, 3> mask{};
};

/// The work that a pixel needs. Without a graphics card every step is paid for on the CPU, so each
/// combination has a program that does no more than that.
struct Shading {
    bool blended = true;
    bool filtered = false;
    bool masked = false;

    auto operator<=>(const Shading&) const = default;
};

/// The GL programs, each built when it is first needed. They read the picture from texture unit 0
/// and the mask from unit 1.
class Shaders {
public:
    Shaders() = default;
    Shaders(const Shaders&) = delete;
    Shaders& operator=(const Shaders&) = delete;
    ~Shaders();

    /// Sets up the program and the blending, to draw from these vertices.
    void use(Shading shading, const Vertex* vertices);

private:
    std::map<Shading, GLuint> programs;
};

} // namespace engine
