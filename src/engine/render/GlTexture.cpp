/*
 * Owns one GL texture name from construction to destruction, with RGBA storage of a fixed size
 * that `write` fills piece by piece. Construction and writing both leave the texture bound to the
 * active unit.
 */
#include "engine/render/GlTexture.h"

namespace engine {

GlTexture::GlTexture(int width, int height) : textureWidth(width), textureHeight(height) {
    glGenTextures(1, &name);
    bind();
    // OpenGL ES 2 samples textures whose sides are not powers of two only with clamped edges and
    // without mipmaps, which the default minifying filter would ask for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    checkGl();
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &name);
}

bool GlTexture::canHold(const base::Bitmap& bitmap) {
    GLint longest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &longest);
    return !bitmap.pixels.empty() && bitmap.width <= longest && bitmap.height <= longest;
}

void GlTexture::write(int x, int y, base::Bitmap bitmap) {
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.pixels.data());
    checkGl();
}

void GlTexture::bind() const {
    glBindTexture(GL_TEXTURE_2D, name);
}

} // namespace engine
