#pragma once

#include "base/Value.h"
#include "engine/Callback.h"
#include "engine/assets/Png.h"
#include "engine/render/Texture.h"
#include "platform/Audio.h"
#include "platform/Platform.h"

#include <map>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace engine {

class BitmapFont;

/// Loads folders of the application folder, and hands out what they hold by file name without
/// extension. A file that cannot be read or parsed is left out, and the rest still loads. Pixels
/// and JSON are decoded when they are first needed.
class AssetManager : public Owner {
public:
    /// `scaleFactor` is the number of picture pixels per logical pixel.
    AssetManager(const platform::Platform& platform, int scaleFactor);
    ~AssetManager() override;

    void enqueue(const std::string& folder);
    /// Loads the queue on the tween ticker, a slice each frame. Reports rise to exactly 1.
    void loadQueue(Callback<double> onProgress);

    /// Null, or empty, for a name that is not known.
    TexturePtr getTexture(std::string_view name) const;
    /// All whose names start with the prefix, in the order of their names.
    TextureList getTextures(std::string_view prefix) const;
    std::shared_ptr<const BitmapFont> getFont(std::string_view name) const;
    const pugi::xml_document* getXml(std::string_view name) const;
    /// Parsed anew at each call. Nothing for a file that is missing or not valid.
    std::optional<base::Value> getJson(std::string_view name) const;
    std::vector<std::string> getJsonNames(std::string_view prefix) const;

    bool hasSound(std::string_view name) const;
    /// Gives no channel when nothing plays.
    std::shared_ptr<platform::SoundChannel> playSound(std::string_view name,
                                                      platform::PlayOptions options = {}) const;

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    void loadSlice(const Callback<double>& onProgress);
    void loadFile(const std::string& path);
    void loadXml(const std::string& path);

    const platform::Files& files;
    platform::Audio& audio;
    int scaleFactor;

    std::vector<std::string> queue;
    std::size_t loadedCount = 0;

    ByName<TexturePtr> textures;
    ByName<std::shared_ptr<const BitmapFont>> fonts;
    ByName<std::shared_ptr<const pugi::xml_document>> documents;
    ByName<std::string> jsonPaths;
    ByName<std::string> soundPaths;
};

/// A whole PNG of the application folder as one texture. Throws `base::Error` when it cannot be
/// read.
TexturePtr loadTexture(const platform::Files& files, const std::string& path, double scaleFactor);

} // namespace engine
