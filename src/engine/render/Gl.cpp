/*
 * Turns a pending GL error into an exception with its code in hexadecimal and the origin passed
 * in.
 */
#include "engine/render/Gl.h"

#include "base/Error.h"

#include <fmt/core.h>

namespace engine {

#ifndef NDEBUG
void checkGl(base::Origin origin) {
    if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
        throw base::Error(fmt::format("OpenGL error {:#x}", code), base::Error::Kind::General,
                          origin);
    }
}
#endif

} // namespace engine
