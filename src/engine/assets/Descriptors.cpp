/*
 * Builds textures and fonts from parsed XML nodes without reading pixels, which stay behind the
 * `pixels` source. Regions are kept in picture pixels, because they address the picture, while
 * sizes and offsets for layout are divided by `scale`. A missing attribute reads as 0.
 */
#include "engine/assets/Descriptors.h"

#include "base/Error.h"

#include <pugixml.hpp>

namespace engine {

namespace {

double number(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).as_double();
}

char32_t character(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).as_uint();
}

Rect regionOf(const pugi::xml_node& node) {
    return {number(node, "x"), number(node, "y"), number(node, "w"), number(node, "h")};
}

// The same `w` and `h` as in the region, but in logical pixels: left 4, top 6, w 40 and h 20 at
// scale 2 give {2, 3, 20, 10}.
Rect trimmedOf(const pugi::xml_node& node, double scale) {
    return {number(node, "left") / scale, number(node, "top") / scale, number(node, "w") / scale,
            number(node, "h") / scale};
}

} // namespace

std::vector<NamedTexture> readAtlas(const pugi::xml_node& atlas, Picture::Source pixels,
                                    double scale) {
    // One picture is shared by all textures of the atlas. Their `width` and `height` are the full
    // size, which `Image` uses as its bounds, while `trimmed` is the part that is drawn.
    const auto picture = std::make_shared<Picture>(std::move(pixels));
    std::vector<NamedTexture> textures;
    for (const pugi::xml_node& node : atlas.children("texture")) {
        textures.push_back(
            {node.attribute("name").value(),
             std::make_shared<Texture>(Texture{.picture = picture,
                                               .region = regionOf(node),
                                               .trimmed = trimmedOf(node, scale),
                                               .width = number(node, "width") / scale,
                                               .height = number(node, "height") / scale})});
    }
    return textures;
}

std::shared_ptr<const BitmapFont> readFont(const pugi::xml_node& font, Picture::Source pixels,
                                           double scale) {
    BitmapFont::Face face{.size = number(font, "size"),
                          .lineHeight = number(font, "lineHeight") / scale,
                          .pictureWidth = number(font, "width"),
                          .pictureHeight = number(font, "height")};
    // Written as a negation so that NaN is refused along with zero, a negative size and a missing
    // attribute.
    if (!(face.size > 0)) {
        throw base::Error("A font has no size", base::Error::Kind::Syntax);
    }
    for (const pugi::xml_node& node : font.children("glyph")) {
        face.glyphs[character(node, "code")] = {regionOf(node), trimmedOf(node, scale),
                                                number(node, "advance") / scale};
    }
    for (const pugi::xml_node& node : font.children("kerning")) {
        // The key is an ordered pair, so A before V and V before A are separate entries.
        face.kerning[{character(node, "first"), character(node, "second")}] =
            number(node, "amount") / scale;
    }
    return std::make_shared<BitmapFont>(std::move(face), std::move(pixels));
}

} // namespace engine
