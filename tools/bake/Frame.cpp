/*
 * Frames are cut out of whole pictures here, and kept between bakes as a CBOR list with one entry
 * for each frame and its picture as PNG. The keys that saveFrames writes are those the two loaders
 * look up, so they must change together.
 */
#include "Frame.h"

#include "Documents.h"

#include <nlohmann/json.hpp>

namespace bake {

Frame Frame::trimmed(std::string name, int number, const Image& whole) {
    const Rect bounds = whole.trimmedBounds();
    // A fully clear picture still gets bounds of one pixel, so the frame's image is never empty.
    return {.name = std::move(name),
            .number = number,
            .full = {whole.width(), whole.height()},
            .left = bounds.x,
            .top = bounds.y,
            .image = whole.cropped(bounds)};
}

Image Frame::untrimmed() const {
    Image whole(full.width, full.height);
    // The border is 0, as repeated edge pixels would spill into the trimmed margins.
    whole.paste(image, left, top, 0);
    return whole;
}

void saveFrames(const fs::path& file, const Frames& frames) {
    Json list = Json::array();
    for (const Frame& frame : frames) {
        const std::string png = frame.image.png();
        // As binary the PNG becomes a CBOR byte string instead of a list of numbers.
        list.push_back({{"name", frame.name},
                        {"number", frame.number},
                        {"width", frame.full.width},
                        {"height", frame.full.height},
                        {"left", frame.left},
                        {"top", frame.top},
                        {"png", Json::binary({png.begin(), png.end()})}});
    }
    std::string bytes;
    Json::to_cbor(list, bytes);
    writeFile(file, bytes);
}

// Frames come in the order of `files`, and within a file as they were saved.
Frames loadFrames(const Paths& files, Pick pick) {
    Frames frames;
    for (const fs::path& file : files)
        for (const Json& entry : Json::from_cbor(readFile(file))) {
            // Stills have number -1 and a motion starts at 0, so both pass and 1, 2 and so on are
            // skipped, before their PNG is decoded.
            if (pick == Pick::FirstOfEachMotion && entry.at("number") > 0)
                continue;
            const auto& png = entry.at("png").get_binary();
            frames.push_back({.name = entry.at("name"),
                              .number = entry.at("number"),
                              .full = {entry.at("width"), entry.at("height")},
                              .left = entry.at("left"),
                              .top = entry.at("top"),
                              .image = Image::fromPng(std::string(png.begin(), png.end()))});
        }
    return frames;
}

// Gives one name per entry, repeats included, without decoding a picture.
std::vector<std::string> loadFrameNames(const fs::path& file) {
    std::vector<std::string> names;
    for (const Json& entry : Json::from_cbor(readFile(file)))
        names.push_back(entry.at("name"));
    return names;
}

} // namespace bake
