/*
 * Turns queued folders into maps from name to asset, one slice of files at a time. `loadQueue`
 * puts `loadSlice` on the ticker, and `loadSlice` hands each path to `loadFile`, which sorts by
 * extension: XML goes on to `loadXml`, sounds and JSON leave only their path, and a lone PNG
 * becomes a texture. The getters then look names up in those maps. The queue stays whole until the
 * last slice, since `loadFile` searches it.
 */
#include "engine/assets/AssetManager.h"

#include "base/Error.h"
#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/assets/Descriptors.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <filesystem>

namespace engine {

namespace {

/// A count and not a time, so that a run is repeatable. Only descriptors are parsed while loading.
constexpr std::size_t FILES_PER_FRAME = 200;

// Folders do not count, so `sounds/click.ogg` and `ui/click.ogg` share the key `click`, and the
// one loaded later replaces the other.
std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::string withExtension(const std::string& path, const char* extension) {
    return std::filesystem::path(path).replace_extension(extension).generic_string();
}

// Reads nothing yet. The closure holds `files` by reference, so that object must outlive the
// pictures made with it, while the path is a copy.
Picture::Source pixelsOf(const platform::Files& files, const std::string& path) {
    return [&files, path] { return loadBitmap(files, path); };
}

template <class Map>
typename Map::mapped_type lookUp(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// Names with one prefix lie side by side in a sorted map, so the walk ends at the first that
// differs. The order is that of text: `walk_10` comes before `walk_2`. An empty prefix visits
// everything.
template <class Map, class Visitor>
void forEachWithPrefix(const Map& map, std::string_view prefix, Visitor visit) {
    for (auto each = map.lower_bound(prefix); each != map.end() && each->first.starts_with(prefix);
         ++each) {
        visit(*each);
    }
}

} // namespace

AssetManager::AssetManager(const platform::Platform& platform, int scaleFactor)
    : files(platform.files), audio(platform.audio), scaleFactor(scaleFactor) {}

AssetManager::~AssetManager() = default;

void AssetManager::enqueue(const std::string& folder) {
    std::ranges::move(files.list(folder), std::back_inserter(queue));
}

void AssetManager::loadQueue(Callback<double> onProgress) {
    tweens().delay(0, {*this, [this, report = std::move(onProgress)] { loadSlice(report); }});
}

TexturePtr AssetManager::getTexture(std::string_view name) const {
    return lookUp(textures, name);
}

TextureList AssetManager::getTextures(std::string_view prefix) const {
    TextureList found;
    forEachWithPrefix(textures, prefix, [&](const auto& item) { found.push_back(item.second); });
    return found;
}

std::shared_ptr<const BitmapFont> AssetManager::getFont(std::string_view name) const {
    return lookUp(fonts, name);
}

const pugi::xml_document* AssetManager::getXml(std::string_view name) const {
    return lookUp(documents, name).get();
}

std::optional<base::Value> AssetManager::getJson(std::string_view name) const {
    const std::string path = lookUp(jsonPaths, name);
    const auto bytes = path.empty() ? std::nullopt : files.read(path);
    return bytes ? base::parseJson(base::asText(*bytes)) : std::nullopt;
}

std::vector<std::string> AssetManager::getJsonNames(std::string_view prefix) const {
    std::vector<std::string> names;
    forEachWithPrefix(jsonPaths, prefix, [&](const auto& item) { names.push_back(item.first); });
    return names;
}

bool AssetManager::hasSound(std::string_view name) const {
    return soundPaths.contains(name);
}

std::shared_ptr<platform::SoundChannel>
AssetManager::playSound(std::string_view name, platform::PlayOptions options) const {
    return hasSound(name) ? audio.play(lookUp(soundPaths, name), std::move(options)) : nullptr;
}

// With 450 files the slices end at 200, 400 and 450, and the reports are about 0.44, 0.89 and 1.
// An empty queue reports 1 at once.
void AssetManager::loadSlice(const Callback<double>& onProgress) {
    const std::size_t end = std::min(loadedCount + FILES_PER_FRAME, queue.size());
    for (; loadedCount < end; ++loadedCount) {
        try {
            loadFile(queue[loadedCount]);
        } catch (const base::Error& error) {
            fmt::print(stderr, "{} is left out: {}\n", queue[loadedCount], error.what());
        }
    }
    if (loadedCount < queue.size()) {
        loadQueue(onProgress);
        onProgress(static_cast<double>(loadedCount) / static_cast<double>(queue.size()));
    } else {
        // Reset before the report, so that a listener that hears 1 can enqueue and load again
        // without losing its new files.
        queue.clear();
        loadedCount = 0;
        onProgress(1);
    }
}

void AssetManager::loadFile(const std::string& path) {
    if (path.ends_with(".xml")) {
        loadXml(path);
    } else if (path.ends_with(".json")) {
        jsonPaths[nameOf(path)] = path;
    } else if (path.ends_with(".wav") || path.ends_with(".ogg")) {
        soundPaths[nameOf(path)] = path;
    } else if (path.ends_with(".png") &&
               std::ranges::count(queue, withExtension(path, ".xml")) == 0) {
        // Reached only by a PNG with no XML of the same path in the queue; otherwise it holds the
        // pixels for that XML. Loading comes before the map is touched, so a throw leaves no null
        // entry.
        auto texture = loadTexture(files, path, scaleFactor);
        textures[nameOf(path)] = std::move(texture);
    }
}

void AssetManager::loadXml(const std::string& path) {
    // An unreadable file counts as empty, which pugixml rejects for having no document element, so
    // both failures throw below.
    const base::Bytes bytes = files.read(path).value_or(base::Bytes{});
    const auto document = std::make_shared<pugi::xml_document>();
    if (const auto result = document->load_buffer(bytes.data(), bytes.size()); !result) {
        throw base::Error(result.description(), base::Error::Kind::Syntax);
    }

    const auto pixels = pixelsOf(files, withExtension(path, ".png"));
    if (const auto atlas = document->child("atlas")) {
        for (auto& [name, texture] : readAtlas(atlas, pixels, scaleFactor)) {
            textures[name] = std::move(texture);
        }
    } else if (const auto font = document->child("font")) {
        fonts.insert_or_assign(nameOf(path), readFont(font, pixels, scaleFactor));
    } else {
        documents[nameOf(path)] = document;
    }
}

TexturePtr loadTexture(const platform::Files& files, const std::string& path, double scaleFactor) {
    // Reading the header here makes a missing file fail now and not when its pixels are wanted.
    const auto [width, height] = readPngSize(files, path);
    return std::make_shared<Texture>(
        wholeTexture(std::make_shared<Picture>(pixelsOf(files, path)), width, height, scaleFactor));
}

} // namespace engine
