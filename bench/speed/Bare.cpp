/*
 * Draws a full-window background and 300 drifting sprites through SDL and OpenGL ES 2, and reports
 * what that costs. Textures are computed at start-up, so no asset is loaded. Each frame, update()
 * moves the sprites and rebuilds one vertex list, which draw() then submits in two calls, so
 * update() must come first. The loop in runBareWindow() paces the frames itself and either stops
 * after the first one to report the launch time, or warms up and then measures until the run time
 * is over or the window is closed.
 */
#include "Bare.h"

#include "Measure.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

namespace speed {

namespace {

constexpr int WIDTH = 480;
constexpr int HEIGHT = 800;
constexpr int SPRITES = 300;
constexpr int SPRITE_SIZE = 64;
constexpr double RUN_SECONDS = WARM_UP_SECONDS + CPU_SECONDS;

// Turns window pixels, with y downwards, into clip space. The 240 and 400 are half of WIDTH and
// HEIGHT and must change with them: x 0 gives -1 and x 480 gives 1, while y 0 gives 1, the top.
const char* const VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 corner;
varying vec2 uv;
void main() {
    uv = corner;
    gl_Position = vec4(position.x / 240.0 - 1.0, 1.0 - position.y / 400.0, 0.0, 1.0);
})";

const char* const FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(picture, uv);
})";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        throw std::runtime_error("a shader of the bare window does not compile");
    }
    return shader;
}

GLuint texture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // ES 2 samples a texture whose sides are not powers of two, such as the 480 by 800 background,
    // only without mipmaps and with clamped edges. The default filter and wrap modes would leave
    // it black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return name;
}

/// A sea of bands, opaque.
std::vector<std::uint8_t> backgroundPixels() {
    std::vector<std::uint8_t> pixels(std::size_t{WIDTH} * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            std::uint8_t* pixel = &pixels[(std::size_t{1} * y * WIDTH + x) * 4];
            // The wave stays within -12 to 12, so green runs from 78 to 181 at most and no channel
            // wraps around in its byte.
            const int wave = static_cast<int>(12 * std::sin(x / 30.0 + y / 11.0));
            pixel[0] = static_cast<std::uint8_t>(20 + y / 16);
            pixel[1] = static_cast<std::uint8_t>(90 + y / 10 + wave);
            pixel[2] = static_cast<std::uint8_t>(160 + wave);
            pixel[3] = 255;
        }
    }
    return pixels;
}

/// A soft disc, its colour multiplied by its alpha.
std::vector<std::uint8_t> spritePixels() {
    std::vector<std::uint8_t> pixels(std::size_t{SPRITE_SIZE} * SPRITE_SIZE * 4);
    const double middle = (SPRITE_SIZE - 1) / 2.0;
    for (int y = 0; y < SPRITE_SIZE; ++y) {
        for (int x = 0; x < SPRITE_SIZE; ++x) {
            const double distance = std::hypot(x - middle, y - middle) / middle;
            // Opaque up to two thirds of the radius, then fading to nothing at the rim. At
            // distance 0.75 alpha is 0.75, which stores red 187 and alpha 191; the corners lie
            // beyond 1 and are clamped to 0.
            const double alpha = std::clamp((1 - distance) * 3, 0.0, 1.0);
            std::uint8_t* pixel = &pixels[(std::size_t{1} * y * SPRITE_SIZE + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(250 * alpha);
            pixel[1] = static_cast<std::uint8_t>(200 * alpha);
            pixel[2] = static_cast<std::uint8_t>(60 * alpha);
            pixel[3] = static_cast<std::uint8_t>(255 * alpha);
        }
    }
    return pixels;
}

// Top left corner in pixels, and velocity in pixels per second.
struct Sprite {
    float x, y, dx, dy;
};

struct Vertex {
    float x, y, u, v;
};

// Appends two triangles that share the edge from b to c. They are six whole vertices because
// draw() uses no index buffer.
void addQuad(std::vector<Vertex>& vertices, float x, float y, float width, float height) {
    const Vertex a{x, y, 0, 0}, b{x + width, y, 1, 0}, c{x, y + height, 0, 1},
        d{x + width, y + height, 1, 1};
    vertices.insert(vertices.end(), {a, b, c, b, d, c});
}

class BareWindow {
public:
    BareWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("no display: ") + SDL_GetError());
        }
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  WIDTH, HEIGHT, SDL_WINDOW_OPENGL);
        context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context == nullptr) {
            throw std::runtime_error(std::string("no OpenGL ES 2: ") + SDL_GetError());
        }
        // Swapping does not wait for the display; the sleep in runBareWindow() sets the pace.
        SDL_GL_SetSwapInterval(0);

        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
        // Locations take effect only at linking, and draw() relies on 0 and 1.
        glBindAttribLocation(program, 0, "position");
        glBindAttribLocation(program, 1, "corner");
        glLinkProgram(program);
        glUseProgram(program);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // The sprite's colours are already multiplied by alpha, so the source factor is one;
        // multiplying again would darken the soft rim.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, WIDTH, HEIGHT);

        background = texture(WIDTH, HEIGHT, backgroundPixels());
        sprite = texture(SPRITE_SIZE, SPRITE_SIZE, spritePixels());
        for (int k = 0; k < SPRITES; ++k) {
            // Nothing here is random, so every run starts alike. All sprites move at 120 pixels a
            // second, each heading turned from the last; sprite 12 starts at x 444 % 416 = 28, y
            // 636.
            const float angle = static_cast<float>(k) * 2.39996f;
            sprites.push_back({static_cast<float>((k * 37) % (WIDTH - SPRITE_SIZE)),
                               static_cast<float>((k * 53) % (HEIGHT - SPRITE_SIZE)),
                               120 * std::cos(angle), 120 * std::sin(angle)});
        }
    }

    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    ~BareWindow() {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    /// Moves the sprites on and fills the vertices: the work of a frame before the drawing.
    void update(float seconds) {
        vertices.clear();
        // The background has to come first, since draw() takes the first six vertices for it.
        addQuad(vertices, 0, 0, WIDTH, HEIGHT);
        for (Sprite& each : sprites) {
            each.x += each.dx * seconds;
            each.y += each.dy * seconds;
            if (each.x < 0 || each.x > WIDTH - SPRITE_SIZE) {
                each.dx = -each.dx;
            }
            if (each.y < 0 || each.y > HEIGHT - SPRITE_SIZE) {
                each.dy = -each.dy;
            }
            addQuad(vertices, each.x, each.y, SPRITE_SIZE, SPRITE_SIZE);
        }
    }

    void draw() {
        // With no vertex buffer bound, these are addresses in our own memory, read at the draw
        // calls, so the vector must not change in between.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].x);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].u);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, background);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, sprite);
        glDrawArrays(GL_TRIANGLES, 6, static_cast<GLsizei>(vertices.size() - 6));
        SDL_GL_SwapWindow(window);
    }

    /// Whether the window was asked to close.
    bool handleEvents() {
        // Empties the whole queue even after a quit event was found.
        bool quit = false;
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            quit = quit || event.type == SDL_QUIT;
        }
        return quit;
    }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0;
    GLuint background = 0;
    GLuint sprite = 0;
    std::vector<Sprite> sprites;
    std::vector<Vertex> vertices;
};

} // namespace

int runBareWindow(Task task, double since) {
    BareWindow window;
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(FRAME_SECONDS));
    auto nextFrame = std::chrono::steady_clock::now();
    const double start = now();
    double last = start;
    double cpuFrom = 0;
    int frames = 0;
    Worst work;

    for (bool measuring = false; !window.handleEvents();) {
        const Stopwatch frame;
        // Moving by the time since the last frame began keeps the sprites' speed independent of
        // the frame rate.
        window.update(static_cast<float>(frame.wallFrom - last));
        Worst worked;
        // Taken before draw(), so the work figures leave out drawing and swapping.
        worked.add(frame);
        last = frame.wallFrom;
        window.draw();
        if (task == Task::Launch) {
            report("launch", now() - since);
            reportText("renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
            return 0;
        }

        const double elapsed = now() - start;
        // The frame that ends the warm-up only notes the processor time; counting starts with the
        // next, so frames and processor time cover the same span.
        if (!measuring && elapsed >= WARM_UP_SECONDS) {
            measuring = true;
            cpuFrom = processCpu();
        } else if (measuring) {
            ++frames;
            work.cpu = std::max(work.cpu, worked.cpu);
            work.wall = std::max(work.wall, worked.wall);
        }
        if (elapsed >= RUN_SECONDS) {
            break;
        }
        // A late frame moves the schedule to the present, so lost time is not made up by a burst
        // of frames without sleep.
        nextFrame = std::max(nextFrame + frameTime, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    if (task == Task::Run) {
        report("cpu_per_frame", (processCpu() - cpuFrom) / std::max(frames, 1));
        report("frames", frames);
        // Has to match the number of glDrawArrays calls in draw().
        report("draw_calls", 2);
        report("work", work.cpu);
        report("work_wall", work.wall);
    }
    return 0;
}

} // namespace speed
