// A picture in memory: rows of 8-bit RGBA pixels with premultiplied alpha.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// The largest texture that every device takes.
constexpr int MAX_SIDE = 4096;

struct Pixel {
    std::uint8_t r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

struct Size {
    int width = 0, height = 0;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);
    static Image fromPng(std::string_view bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    bool operator==(const Image&) const = default;

    /// What is drawn, with one clear pixel around it where there is room, so that a trimmed
    /// picture is filtered just like the whole one. One pixel if nothing is drawn.
    Rect trimmedBounds() const;
    Image cropped(Rect part) const;
    /// With straight alpha, as picture viewers expect.
    Image unpremultiplied() const;
    /// Copies `image` to (x, y) and repeats its edge pixels `border` times outwards.
    void paste(const Image& image, int x, int y, int border);
    std::string png() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace bake
