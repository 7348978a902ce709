/*
 * Each combination of `Shading` switches gets its own program, built from common sources on first
 * use and kept until destruction. `use` selects it, sets the blending and points the attributes at
 * vertices in client memory, which must stay in place until the draw call. Filters and mask
 * thresholds travel with the vertices and not as uniforms, so quads that differ in them can share
 * a batch.
 */
#include "engine/render/Shaders.h"

#include "base/Error.h"

#include <fmt/core.h>

namespace engine {

namespace {

// The values serve as attribute locations and as indices into `ATTRIBUTE_NAMES`, so both must keep
// the same order.
enum Attribute : GLuint { POSITION, TEXEL, COLOR, RED, GREEN, BLUE, MASK };

constexpr std::array ATTRIBUTE_NAMES{"aPosition", "aTexel", "aColor", "aRed",
                                     "aGreen",    "aBlue",  "aMask"};

// Both shaders include this text, so their varyings always agree. The precision line is needed
// because fragment shaders have no default precision for floats.
constexpr const char* VARYINGS = R"(
precision highp float;
varying vec2 texel;
varying vec4 color;
#if FILTERED
varying vec4 red, green, blue;
#endif
#if MASKED
varying vec3 mask;
#endif
)";

constexpr const char* VERTEX_SHADER = R"(
attribute vec2 aPosition, aTexel;
attribute vec4 aColor, aRed, aGreen, aBlue;
attribute vec3 aMask;

void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    texel = aTexel;
    color = aColor;
#if FILTERED
    red = aRed;
    green = aGreen;
    blue = aBlue;
#endif
#if MASKED
    mask = aMask;
#endif
}
)";

// A mask opacity equal to the threshold still shows. Without blending, alpha is written as 1, so a
// see-through pixel lands as if on black.
constexpr const char* FRAGMENT_SHADER = R"(
uniform sampler2D picture, maskPicture;

void main() {
    vec4 pixel = texture2D(picture, texel) * color;
#if FILTERED
    // The pixel is premultiplied, so its alpha scales the offsets and bounds the result.
    pixel.rgb = clamp(vec3(dot(red, pixel), dot(green, pixel), dot(blue, pixel)), 0.0, pixel.a);
#endif
#if MASKED
    if (texture2D(maskPicture, mask.xy).a < mask.z) discard;
#endif
#if !BLENDED
    pixel.a = 1.0;
#endif
    gl_FragColor = pixel;
}
)";

void attachShader(GLuint program, GLenum type, Shading shading, const char* body) {
    // `{:d}` prints a bool as 0 or 1, which `#if` can evaluate.
    const std::string switches =
        fmt::format("#define BLENDED {:d}\n#define FILTERED {:d}\n#define MASKED {:d}\n",
                    shading.blended, shading.filtered, shading.masked);
    const std::array sources{switches.c_str(), VARYINGS, body};
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, sources.size(), sources.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while it is attached and goes when the program does.
    glDeleteShader(shader);
}

GLuint buildProgram(Shading shading) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, shading, VERTEX_SHADER);
    attachShader(program, GL_FRAGMENT_SHADER, shading, FRAGMENT_SHADER);
    for (GLuint i = 0; i < ATTRIBUTE_NAMES.size(); ++i) {
        // Locations take effect at linking, so they are bound before it. Names that a variant does
        // not use do no harm.
        glBindAttribLocation(program, i, ATTRIBUTE_NAMES[i]);
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A shader that failed to compile ends up here too, since its program cannot link.
    if (linked == GL_FALSE) {
        std::array<char, 512> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        glDeleteProgram(program);
        throw base::Error(fmt::format("A shader cannot be built: {}", log.data()));
    }
    glUseProgram(program);
    // Uniforms are set on the program in use. `picture` stays at its initial unit 0, and in a
    // program without a mask the location is -1, which GL ignores.
    glUniform1i(glGetUniformLocation(program, "maskPicture"), 1);
    return program;
}

void feed(Attribute attribute, bool wanted, GLint size, GLenum type, const void* first) {
    if (wanted) {
        glEnableVertexAttribArray(attribute);
        // Bytes are normalised, so 255 arrives as 1.0, while floats pass unchanged. The stride is
        // a whole vertex because the fields are interleaved.
        glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Vertex), first);
    } else {
        // Enabled arrays outlast a change of program; one left on would still point into an
        // earlier batch's vertices.
        glDisableVertexAttribArray(attribute);
    }
}

} // namespace

Shaders::~Shaders() {
    // A program in use would only be marked for deletion, so it is released first.
    glUseProgram(0);
    for (const auto& [shading, program] : programs) {
        glDeleteProgram(program);
    }
}

void Shaders::use(Shading shading, const Vertex* vertices) {
    if (!programs.contains(shading)) {
        programs.emplace(shading, buildProgram(shading));
    }
    glUseProgram(programs.at(shading));

    if (shading.blended) {
        glEnable(GL_BLEND);
        // Colours are already multiplied by alpha, so the source factor is one.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }

    feed(POSITION, true, 2, GL_FLOAT, &vertices->position);
    feed(TEXEL, true, 2, GL_FLOAT, &vertices->texel);
    feed(COLOR, true, 4, GL_UNSIGNED_BYTE, &vertices->color);
    feed(RED, shading.filtered, 4, GL_FLOAT, vertices->filter.rows.data());
    feed(GREEN, shading.filtered, 4, GL_FLOAT, &vertices->filter.rows[4]);
    feed(BLUE, shading.filtered, 4, GL_FLOAT, &vertices->filter.rows[8]);
    feed(MASK, shading.masked, 3, GL_FLOAT, &vertices->mask);
    checkGl();
}

} // namespace engine
