#pragma once

#include <map>
#include <optional>

namespace engine {

/// Hands out rectangles of a square, and takes them back. Rectangles of about the same height
/// stand side by side on a shelf.
class ShelfPacker {
public:
    struct Spot {
        int x = 0;
        int y = 0;
    };

    explicit ShelfPacker(int side) : side(side) {}

    std::optional<Spot> reserve(int width, int height);
    void release(Spot spot);

private:
    struct Slot {
        int length = 0;
    };
    struct Shelf {
        /// Its height.
        int length = 0;
        /// By their left edges.
        std::map<int, Slot> slots;
    };

    int side;
    /// By their top edges.
    std::map<int, Shelf> shelves;
};

} // namespace engine
