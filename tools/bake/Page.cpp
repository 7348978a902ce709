/*
 * Packs by trial: the width is varied and the cheapest layout wins. Page::pack reduces the
 * pictures to distinct ones, gives each a box with room for its border, has bestLayout place the
 * boxes and pastes the pictures. Boxes and distinct pictures share one index, and boxOf leads to
 * it from each picture given.
 */
#include "Page.h"

#include <fmt/core.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>

namespace bake {
namespace {

constexpr int BORDER = 1;
constexpr int WIDTH_STEP = 64;

using Boxes = std::vector<stbrp_rect>;

// By cost, 1024 x 1024 has 1081344 and beats 2048 x 512 with 1089536, though their areas are
// equal.
struct Layout {
    Boxes boxes;
    Size size;

    /// The area, with a slight preference for a square over a strip.
    int cost() const { return size.width * size.height + 16 * (size.width + size.height); }
};

// Takes its own copy of the boxes, since packing writes positions into them.
std::optional<Layout> layOut(Boxes boxes, int width, Page::Sides sides) {
    // With a node for each column, the packer cannot run out of them.
    std::vector<stbrp_node> nodes(width);
    stbrp_context context;
    stbrp_init_target(&context, width, MAX_SIDE, nodes.data(), width);
    if (!stbrp_pack_rects(&context, boxes.data(), int(boxes.size())))
        return std::nullopt;

    // Measured from the boxes, as they may not fill the width tried. Without boxes the page is 1 x
    // 1.
    Size size{1, 1};
    for (const stbrp_rect& box : boxes)
        size = {std::max(size.width, box.x + box.w), std::max(size.height, box.y + box.h)};
    // 300 becomes 512. MAX_SIDE is itself a power of two, so rounding stays within it.
    if (sides == Page::Sides::PowersOfTwo)
        size = {int(std::bit_ceil(unsigned(size.width))),
                int(std::bit_ceil(unsigned(size.height)))};
    return Layout{std::move(boxes), size};
}

Layout bestLayout(const Boxes& boxes, Page::Sides sides) {
    std::optional<Layout> best;
    for (int width = WIDTH_STEP; width <= MAX_SIDE; width += WIDTH_STEP)
        if (auto layout = layOut(boxes, width, sides))
            if (!best || layout->cost() < best->cost())
                best = std::move(layout);
    if (best)
        return *best;

    double area = 0;
    for (const stbrp_rect& box : boxes)
        area += box.w * box.h;
    throw std::runtime_error(
        fmt::format("the pictures do not fit a page of {0} x {0}: they have {1:.0f}% of its area",
                    MAX_SIDE, 100 * area / MAX_SIDE / MAX_SIDE));
}

} // namespace

Page Page::pack(const std::vector<const Image*>& pictures, Sides sides) {
    std::vector<const Image*> distinct;
    std::vector<std::size_t> boxOf;
    Boxes boxes;
    for (const Image* picture : pictures) {
        const auto equal =
            std::ranges::find_if(distinct, [&](const Image* other) { return *other == *picture; });
        // For a new picture this is the index it is about to get, so it is taken before the push.
        boxOf.push_back(equal - distinct.begin());
        if (equal == distinct.end()) {
            distinct.push_back(picture);
            boxes.push_back(
                {.w = picture->width() + 2 * BORDER, .h = picture->height() + 2 * BORDER});
        }
    }

    const Layout layout = bestLayout(boxes, sides);
    Page page{.image = Image(layout.size.width, layout.size.height)};
    for (std::size_t index = 0; index < distinct.size(); ++index)
        page.image.paste(*distinct[index], layout.boxes[index].x + BORDER,
                         layout.boxes[index].y + BORDER, BORDER);
    // A 10 x 6 picture whose box lies at (0, 0) takes up 12 x 8 there, but its place is (1, 1)
    // with its own size.
    for (const std::size_t index : boxOf)
        page.places.push_back({layout.boxes[index].x + BORDER, layout.boxes[index].y + BORDER,
                               distinct[index]->width(), distinct[index]->height()});
    return page;
}

} // namespace bake
