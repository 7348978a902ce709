#pragma once

#include "engine/render/GlTexture.h"
#include "engine/render/Picture.h"
#include "engine/render/ShelfPacker.h"

#include <map>

namespace engine {

/// Keeps the pictures that are being drawn in GL textures: each sheet in its own, all labels in one
/// atlas. What has not been drawn for a while makes room, and is loaded again when it returns.
class TextureStore {
public:
    /// `pixelScale` decides how large the atlas has to be.
    void beginFrame(double pixelScale);
    /// Good until the end of the frame. It has no texture when the picture is damaged.
    Residence find(const PicturePtr& picture);
    void endFrame();

    std::size_t textureCount() const;
    std::size_t textureBytes() const;

private:
    struct Entry {
        Residence residence;
        /// It has one or the other, unless it is damaged.
        std::unique_ptr<GlTexture> ownTexture;
        std::optional<ShelfPacker::Spot> atlasSpot;
        std::int64_t lastDrawn = 0;
    };

    Entry load(const Picture& picture);
    std::optional<Entry> addToAtlas(const base::Bitmap& bitmap);
    void keepIdleWithinBudget();
    template <class Predicate>
    void evictIf(Predicate shouldGo);

    std::map<std::weak_ptr<const Picture>, Entry, std::owner_less<>> entries;
    std::int64_t frame = 0;

    int atlasSide = 0;
    ShelfPacker packer{0};
    std::optional<GlTexture> atlas;
};

} // namespace engine
