/*
 * Packs rectangles at two levels: shelves down the square, and slots along each shelf, both
 * searched for their first gap by the same helper. A rectangle goes on a shelf of its rounded
 * height, or else opens a new one.
 */
#include "engine/render/ShelfPacker.h"

namespace engine {

namespace {

constexpr int HEIGHT_STEP = 8;

/// The start of the first free stretch of that length below the limit.
template <class Stretch>
std::optional<int> findGap(const std::map<int, Stretch>& taken, int length, int limit) {
    int free = 0;
    for (const auto& [start, stretch] : taken) {
        if (start - free >= length) {
            break;
        }
        free = start + stretch.length;
    }
    return free + length <= limit ? std::optional(free) : std::nullopt;
}

} // namespace

std::optional<ShelfPacker::Spot> ShelfPacker::reserve(int width, int height) {
    // Rounded up, so that heights of 17 and 24 both go on a shelf of 24.
    const int shelfHeight = (height + HEIGHT_STEP - 1) / HEIGHT_STEP * HEIGHT_STEP;
    for (auto& [y, shelf] : shelves) {
        if (shelf.length != shelfHeight) {
            continue;
        }
        if (const auto x = findGap(shelf.slots, width, side)) {
            shelf.slots[*x] = {width};
            return Spot{*x, y};
        }
    }
    const auto y = findGap(shelves, shelfHeight, side);
    if (!y || width > side) {
        return std::nullopt;
    }
    shelves[*y] = {shelfHeight, {{0, {width}}}};
    return Spot{0, *y};
}

void ShelfPacker::release(Spot spot) {
    auto& slots = shelves.at(spot.y).slots;
    slots.erase(spot.x);
    // An empty shelf goes, so that its rows can serve another height.
    if (slots.empty()) {
        shelves.erase(spot.y);
    }
}

} // namespace engine
