/*
 * Loads a picture into a GL texture when it is first asked for, and drops textures by age and by
 * size. A frame runs from beginFrame, which may throw the atlas away, through calls of find, which
 * stamp entries with the frame number, to endFrame, which evicts by those stamps. Evictions go
 * through evictIf, which keeps the packer in step with the entries. The map holds pictures weakly,
 * so an entry does not keep its picture alive.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>

namespace engine {

namespace {

/// A minute of drawing.
constexpr std::int64_t MAX_IDLE_FRAMES = 3600;
/// For textures that are out of sight but may return, such as the last few fish.
constexpr std::size_t MAX_IDLE_BYTES = 24U << 20U;

bool isOpaque(const base::Bitmap& bitmap) {
    for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4) {
        if (bitmap.pixels[i] != 0xFF) {
            return false;
        }
    }
    return true;
}

/// With a transparent pixel all around, so that its neighbours in the atlas do not bleed in.
base::Bitmap padded(const base::Bitmap& bitmap) {
    base::Bitmap result{bitmap.width + 2, bitmap.height + 2};
    result.pixels.resize(std::size_t{4} * result.width * result.height);
    const std::size_t rowBytes = std::size_t{4} * bitmap.width;
    for (std::size_t y = 0; y < static_cast<std::size_t>(bitmap.height); ++y) {
        // A row of the result is 8 bytes longer, and the copy starts one row down and one pixel
        // in. With 3 pixels a row, that is 12 bytes against 20, and the first row goes to offset
        // 24.
        std::copy_n(&bitmap.pixels[y * rowBytes], rowBytes,
                    &result.pixels[(y + 1) * (rowBytes + 8) + 4]);
    }
    return result;
}

} // namespace

template <class Predicate>
void TextureStore::evictIf(Predicate shouldGo) {
    std::erase_if(entries, [&](const auto& item) {
        const auto& [picture, entry] = item;
        const bool goes = picture.expired() || shouldGo(entry);
        // An atlas entry has to give its spot back before it is erased, or the packer would count
        // it as taken for good.
        if (goes && entry.atlasSpot) {
            packer.release(*entry.atlasSpot);
        }
        return goes;
    });
}

void TextureStore::beginFrame(double pixelScale) {
    ++frame;
    if (const int side = pixelScale < 1.6 ? 1024 : 2048; side != atlasSide) {
        // These go while the old packer is still there: a new one has no such shelves, and
        // releasing a spot to it would throw.
        evictIf([](const Entry& entry) { return entry.atlasSpot.has_value(); });
        atlasSide = side;
        packer = ShelfPacker(side);
        atlas.reset();
    }
}

Residence TextureStore::find(const PicturePtr& picture) {
    auto found = entries.find(picture);
    if (found == entries.end()) {
        // A failed load is kept as an entry without a texture, so that the picture is not loaded
        // again at the next find.
        found = entries.emplace(picture, load(*picture)).first;
    }
    found->second.lastDrawn = frame;
    return found->second.residence;
}

void TextureStore::endFrame() {
    evictIf([this](const Entry& entry) { return frame - entry.lastDrawn > MAX_IDLE_FRAMES; });
    keepIdleWithinBudget();
}

std::size_t TextureStore::textureCount() const {
    const auto own = std::ranges::count_if(
        entries, [](const auto& item) { return item.second.ownTexture != nullptr; });
    return static_cast<std::size_t>(own) + (atlas ? 1 : 0);
}

std::size_t TextureStore::textureBytes() const {
    std::size_t bytes = atlas ? atlas->bytes() : 0;
    for (const auto& [picture, entry] : entries) {
        bytes += entry.ownTexture ? entry.ownTexture->bytes() : 0;
    }
    return bytes;
}

TextureStore::Entry TextureStore::load(const Picture& picture) {
    auto bitmap = picture.load();
    if (!bitmap || !GlTexture::canHold(*bitmap)) {
        return {};
    }
    if (picture.kind() == Picture::Kind::Label) {
        // A label that the atlas cannot take falls through to a texture of its own.
        if (auto entry = addToAtlas(*bitmap)) {
            return std::move(*entry);
        }
    }
    auto texture = std::make_unique<GlTexture>(bitmap->width, bitmap->height);
    const Residence residence{.texture = texture.get(), .opaque = isOpaque(*bitmap)};
    texture->write(0, 0, std::move(*bitmap));
    return {.residence = residence, .ownTexture = std::move(texture)};
}

std::optional<TextureStore::Entry> TextureStore::addToAtlas(const base::Bitmap& bitmap) {
    const int width = bitmap.width + 2;
    const int height = bitmap.height + 2;
    if (width > atlasSide || height > atlasSide / 4) {
        return std::nullopt;
    }
    auto spot = packer.reserve(width, height);
    if (!spot) {
        // Those of the last frame stay: most of them are yet to be asked for in this one.
        evictIf(
            [this](const Entry& entry) { return entry.atlasSpot && entry.lastDrawn < frame - 1; });
        spot = packer.reserve(width, height);
    }
    if (!spot) {
        return std::nullopt;
    }
    if (!atlas) {
        atlas.emplace(atlasSide, atlasSide);
    }
    atlas->write(spot->x, spot->y, padded(bitmap));
    return Entry{.residence = {&*atlas, {spot->x + 1.0, spot->y + 1.0}}, .atlasSpot = spot};
}

void TextureStore::keepIdleWithinBudget() {
    std::vector<const Entry*> idle;
    for (const auto& [picture, entry] : entries) {
        if (entry.ownTexture && entry.lastDrawn < frame) {
            idle.push_back(&entry);
        }
    }
    // Newest first, so that the oldest ones exceed the budget. Idle sheets of 10 MiB last drawn in
    // frames 9, 8 and 7 reach 30 MiB at the third, and the one of frame 7 goes. Sheets of the same
    // frame go together.
    std::ranges::sort(idle, std::greater(), &Entry::lastDrawn);
    std::size_t bytes = 0;
    for (const Entry* each : idle) {
        bytes += each->ownTexture->bytes();
        if (bytes > MAX_IDLE_BYTES) {
            // The frame number is copied, since the entry it comes from is itself erased here.
            // Pointers in `idle` may dangle afterwards, hence the return.
            evictIf([cutOff = each->lastDrawn](const Entry& entry) {
                return entry.ownTexture && entry.lastDrawn <= cutOff;
            });
            return;
        }
    }
}

} // namespace engine
