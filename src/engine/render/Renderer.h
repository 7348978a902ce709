#pragma once

#include "engine/render/DrawList.h"
#include "platform/Window.h"

namespace engine {

/// Where the stage lies in the drawable.
struct Viewport {
    platform::PixelSize drawable;
    /// In the drawable's pixels; all around it is black.
    Rect area;
    double stageWidth = 0;
    double stageHeight = 0;

    /// Device pixels per logical pixel.
    double pixelScale() const { return area.width / stageWidth; }

    bool operator==(const Viewport&) const = default;
};

/// Draws lists with OpenGL ES 2 in as few calls as their overlaps allow. It needs a current
/// context from its construction to its destruction.
class Renderer {
public:
    Renderer();
    ~Renderer();

    void draw(const DrawList& list, const Viewport& viewport);

    /// Of the last frame.
    int drawCalls() const;
    std::size_t textureCount() const;
    std::size_t textureBytes() const;

private:
    /// Keeps OpenGL out of this header.
    struct Parts;

    std::unique_ptr<Parts> parts;
};

} // namespace engine
