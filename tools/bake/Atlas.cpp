/*
 * Packs the frames' images into one page, writes it as a PNG, and describes in XML where each
 * frame lies. The page's places are matched to the frames by index, so both must keep the same
 * order.
 */
#include "Atlas.h"

#include "Documents.h"
#include "Page.h"

namespace bake {

void writeAtlas(const Frames& frames, const fs::path& picture, const fs::path& descriptor) {
    std::vector<const Image*> images;
    // Only pointers are collected, into `frames` itself, which stays alive throughout the call.
    for (const Frame& frame : frames)
        images.push_back(&frame.image);
    const Page page = Page::pack(images, Page::Sides::Tight);
    writeFile(picture, page.image.png());

    pugi::xml_document document;
    pugi::xml_node atlas = document.append_child("atlas");
    // The name alone, without its folder, so the pair can be moved together.
    atlas.append_attribute("image") = picture.filename().c_str();
    addNumbers(atlas, {{"width", page.image.width()}, {"height", page.image.height()}});
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const Frame& frame = frames[index];
        const Rect& place = page.places[index];
        pugi::xml_node texture = atlas.append_child("texture");
        texture.append_attribute("name") = frame.name.c_str();
        addNumbers(texture,
                   {{"x", place.x}, {"y", place.y}, {"w", place.width}, {"h", place.height}});
        // These place the trimmed image within its full frame: `w` and `h` above are the size on
        // the page, `width` and `height` the size before trimming.
        addNumbers(texture, {{"left", frame.left}, {"top", frame.top}});
        addNumbers(texture, {{"width", frame.full.width}, {"height", frame.full.height}});
    }
    writeXml(descriptor, document);
}

} // namespace bake
