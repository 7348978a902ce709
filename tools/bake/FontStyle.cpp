/*
 * A font's JSON file becomes a FontStyle here. The file is parsed, its keys are checked before any
 * is used, and the values are then converted. The outer blaming in read gives the file's name to
 * errors from these later steps.
 */
#include "FontStyle.h"

#include "Documents.h"

#include <nlohmann/json.hpp>
#include <pango/pango.h>

namespace bake {
namespace {

Colour colourOf(const std::string& text) {
    PangoColor colour;
    if (!pango_color_parse(&colour, text.c_str()))
        throw std::runtime_error('"' + text + "\" is not a colour");
    // Pango's channels have 16 bits, so "#f00" gives red 65535 and thus 1.0.
    return {colour.red / 65535.0, colour.green / 65535.0, colour.blue / 65535.0};
}

FontStyle parse(const Json& json) {
    expectKeys(json, {"family", "weight", "package", "size", "lineHeight", "spacing", "fill",
                      "outlineColour", "outline", "shadow", "halvedAt2x"});
    // at() throws when its key is absent, while value() falls back on a default.
    FontStyle style{.family = json.at("family"),
                    .weight = json.value("weight", 400),
                    .package = json.at("package"),
                    .size = json.at("size"),
                    .lineHeight = json.at("lineHeight"),
                    .spacing = json.value("spacing", 0.0),
                    .outlineColour = colourOf(json.value("outlineColour", "#000")),
                    .outline = json.value("outline", 0.0),
                    .shadow = json.value("shadow", 0.0),
                    .halvedAt2x = json.value("halvedAt2x", false)};
    // A single string works as well as a list, since iterating over a plain JSON value yields that
    // value once.
    for (const Json& colour : json.at("fill"))
        style.fill.push_back(colourOf(colour));
    if (style.fill.empty() || style.size <= 0)
        throw std::runtime_error("a font needs a fill and a size above zero");
    return style;
}

} // namespace

FontStyle FontStyle::read(const fs::path& file) {
    return blaming(file, [&] { return parse(readJson(file)); });
}

} // namespace bake
