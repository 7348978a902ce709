#pragma once

#include "engine/render/Picture.h"
#include "engine/text/BitmapFont.h"

#include <string>

namespace pugi {
class xml_node;
}

/// Readers of the XML files that the baker writes beside its pictures. `scale` is the number of
/// picture pixels per logical pixel.
namespace engine {

struct NamedTexture {
    std::string name;
    TexturePtr texture;
};

std::vector<NamedTexture> readAtlas(const pugi::xml_node& atlas, Picture::Source pixels,
                                    double scale);

/// Throws `base::Error` when the font has no size.
std::shared_ptr<const BitmapFont> readFont(const pugi::xml_node& font, Picture::Source pixels,
                                           double scale);

} // namespace engine
