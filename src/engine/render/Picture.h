#pragma once

#include "base/Bitmap.h"
#include "engine/render/Texture.h"

#include <functional>
#include <optional>

namespace engine {

/// A source of pixels. It does not hold them: the renderer asks for them when the picture is first
/// drawn, and again if it has let go of them in between.
class Picture {
public:
    enum class Kind {
        Sheet, ///< gets a GL texture of its own
        Label, ///< made for the screen's resolution; shares an atlas and lands on whole pixels
    };

    /// May throw `base::Error`.
    using Source = std::function<base::Bitmap()>;

    /// `firstPixels` saves the first call of the source.
    explicit Picture(Source source, Kind kind = Kind::Sheet,
                     std::optional<base::Bitmap> firstPixels = std::nullopt);

    Kind kind() const { return pictureKind; }
    /// Nothing when the source fails, and from then on.
    std::optional<base::Bitmap> load() const;

private:
    mutable Source source;
    Kind pictureKind;
    mutable std::optional<base::Bitmap> waiting;
};

using PicturePtr = std::shared_ptr<const Picture>;

/// All of a picture of that many pixels, `scale` of them to a logical pixel.
Texture wholeTexture(PicturePtr picture, int width, int height, double scale);

/// A texture of pixels that were made in memory and stay there.
TexturePtr makeTexture(base::Bitmap bitmap, double scale = 1);
/// One white logical pixel, to be stretched and tinted.
TexturePtr makeWhiteTexture();

} // namespace engine
