#pragma once

#include "base/Bitmap.h"
#include "engine/Geometry.h"
#include "engine/render/Gl.h"

namespace engine {

/// Pixels in the graphics driver's memory, sampled bilinearly.
class GlTexture {
public:
    /// Its pixels are undefined until they are written.
    GlTexture(int width, int height);
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    static bool canHold(const base::Bitmap& bitmap);

    void write(int x, int y, base::Bitmap bitmap);
    void bind() const;

    int width() const { return textureWidth; }
    int height() const { return textureHeight; }
    std::size_t bytes() const { return std::size_t{4} * textureWidth * textureHeight; }

private:
    GLuint name = 0;
    int textureWidth;
    int textureHeight;
};

/// Where a picture's pixels are.
struct Residence {
    const GlTexture* texture = nullptr;
    /// Of the picture in the texture.
    Point corner;
    /// Whether every pixel is.
    bool opaque = false;
};

} // namespace engine
