/*
 * An SVG document becomes a picture of a given size and pose here. The constructor checks the
 * root's measures and links the document once, and rendering leaves it as it is from then on. Both
 * kinds of picture go through renderView, which poses a copy, writes it out as text and hands that
 * to rasterise, where librsvg paints it on a Canvas. The pixels that come back are premultiplied,
 * as the Canvas gives them.
 */
#include "Drawing.h"

#include "Canvas.h"
#include "Linker.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bake {
namespace {

// In logical pixels, whatever part of the drawing the portrait shows.
constexpr int PORTRAIT_SIDE = 60;
// Half the limit, so that a drawing at scale 2 still fits within MAX_SIDE.
constexpr int MAX_LOGICAL_SIDE = MAX_SIDE / 2;

// Numbers may be parted by commas or spaces, so "0,0 120 80" gives four. A missing attribute reads
// as empty text and so fails the count. `written` keeps the commas for the message.
std::vector<double> numbersOf(pugi::xml_node element, const char* attribute, std::size_t count) {
    const std::string written = element.attribute(attribute).value();
    std::string text = written;
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    std::vector<double> numbers;
    for (double number = 0; stream >> number;)
        numbers.push_back(number);
    if (numbers.size() != count)
        throw std::runtime_error(fmt::format("{}=\"{}\" of <{}> must hold {} number(s)", attribute,
                                             written, element.name(), count));
    return numbers;
}

int sideOf(pugi::xml_node root, const char* attribute) {
    const double side = numbersOf(root, attribute, 1)[0];
    // Whole sides keep the pixel size exact when it is multiplied by the scale.
    if (side < 1 || side > MAX_LOGICAL_SIDE || side != std::floor(side))
        throw std::runtime_error(
            fmt::format("{} must be a whole number from 1 to {}", attribute, MAX_LOGICAL_SIDE));
    return int(side);
}

// An existing attribute is overwritten in place, because XML forbids the same name twice on one
// element.
void set(pugi::xml_node element, const char* name, const std::string& value) {
    auto attribute = element.attribute(name);
    (attribute ? attribute : element.append_attribute(name)) = value.c_str();
}

/// The end of the style attribute wins over all other ways to give a property.
void restyle(pugi::xml_node element, const char* property, const auto& value) {
    set(element, "style",
        fmt::format("{};{}:{}", element.attribute("style").value(), property, value));
}

// Poses one piece by its channels. A channel that is not given counts as its value at rest: 1 for
// the scales, 0 for the others.
void place(pugi::xml_node piece, const Channels& channels) {
    const auto get = [&](const char* channel, double atRest) {
        return channels.contains(channel) ? channels.at(channel) : atRest;
    };
    const auto pivot =
        piece.attribute("data-pivot") ? numbersOf(piece, "data-pivot", 2) : std::vector{0.0, 0.0};
    // The common scale multiplies that of each axis: scale 0.5 with scaleX 2 gives 1 across and
    // 0.5 down.
    const double scaleX = get("scale", 1) * get("scaleX", 1);
    const double scaleY = get("scale", 1) * get("scaleY", 1);
    // librsvg would ignore a transform that cannot be inverted, and show the piece at full size.
    if (std::abs(scaleX * scaleY) < 1e-6)
        return restyle(piece, "display", "none");

    // SVG applies the rightmost step first: the pivot moves to the origin, the piece is scaled,
    // skewed and turned there, then moved back with x and y added. With pivot (10, 20), x 5 and
    // scale 2, the pivot lands on (15, 20) and the point (11, 20) on (17, 20).
    const std::string posed = fmt::format(
        "translate({:f} {:f}) rotate({:f}) skewX({:f}) scale({:f} {:f}) translate({:f} {:f})",
        pivot[0] + get("x", 0), pivot[1] + get("y", 0), get("rotate", 0), get("skewX", 0), scaleX,
        scaleY, -pivot[0], -pivot[1]);
    // The piece's own transform goes last and so acts first, which means that the pivot is given
    // in the coordinates of the piece's parent.
    const std::string own = piece.attribute("transform").value();
    set(piece, "transform", own.empty() ? posed : posed + ' ' + own);
    // Set only when posed, so that otherwise the value drawn in the file stays in force.
    if (channels.contains("opacity"))
        restyle(piece, "opacity", channels.at("opacity"));
    if (channels.contains("dash"))
        restyle(piece, "stroke-dashoffset", channels.at("dash"));
}

Image rasterise(const std::string& svg, Size pixels) {
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    const Canvas canvas(pixels.width, pixels.height);
    const RsvgRectangle viewport{0, 0, double(pixels.width), double(pixels.height)};
    // The second call runs only if the first gave a handle, so `error` is set by one of them at
    // most.
    if (!handle || !rsvg_handle_render_document(handle.get(), canvas.cairo(), &viewport, &error)) {
        const Owned<GError, g_error_free> reason(error);
        throw std::runtime_error(reason ? reason->message : "it cannot be rendered");
    }
    return canvas.image();
}

} // namespace

Drawing::Drawing(const fs::path& file) : document_(readXml(file)) {
    const pugi::xml_node root = document_.document_element();
    size_ = {sideOf(root, "width"), sideOf(root, "height")};
    const auto view = numbersOf(root, "viewBox", 4);
    // With equal sizes one unit of the viewBox is one logical pixel. Its origin may lie anywhere.
    if (view[2] != size_.width || view[3] != size_.height)
        throw std::runtime_error("the viewBox does not match the width and height");
    viewBox_ = root.attribute("viewBox").value();

    if (const auto portrait = root.attribute("data-portrait")) {
        const auto square = numbersOf(root, "data-portrait", 4);
        if (square[2] <= 0 || square[3] <= 0)
            throw std::runtime_error("the portrait is empty");
        portrait_ = portrait.value();
    }
    set(root, "xmlns", "http://www.w3.org/2000/svg");
    Linker::link(root, file);
}

// The pose is taken by value because the backdrop is added to its hidden pieces. The backdrop can
// therefore show in portraits only.
Image Drawing::render(Pose pose, int scale) const {
    pose.hidden.insert("portrait-backdrop");
    return renderView(pose, viewBox_, {size_.width * scale, size_.height * scale});
}

// Ask hasPortrait first: without a portrait, value() throws.
Image Drawing::renderPortrait(const Pose& pose, int scale) const {
    return renderView(pose, portrait_.value(), {PORTRAIT_SIDE * scale, PORTRAIT_SIDE * scale});
}

Image Drawing::renderView(const Pose& pose, const std::string& viewBox, Size pixels) const {
    pugi::xml_document posed;
    // Posing a copy keeps one pose from leaking into the next render.
    const pugi::xml_node root = posed.append_copy(document_.document_element());
    set(root, "viewBox", viewBox);
    set(root, "width", std::to_string(pixels.width));
    set(root, "height", std::to_string(pixels.height));
    // Hiding comes before posing, so a piece named in both is not placed at all.
    for (const pugi::xml_node element : elementsOf(root)) {
        const std::string id = element.attribute("id").value();
        if (pose.hidden.contains(id))
            restyle(element, "display", "none");
        else if (pose.pieces.contains(id))
            place(element, pose.pieces.at(id));
    }
    std::ostringstream text;
    posed.save(text, "", pugi::format_raw);
    return rasterise(text.str(), pixels);
}

} // namespace bake
