/*
 * Each quad is carried from the stage into the drawable's pixels, cut to its clip and its mask's
 * patch, and given to the batcher with texture coordinates for the corners that remain. These come
 * from inverted placements, so they stay right wherever the cuts fall. The constructor empties the
 * batcher, so one builder serves one frame, and quads must arrive back to front. An opaque quad
 * over the whole viewport area throws away what was batched before it.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/render/Polygon.h"

#include <cmath>

namespace engine {

namespace {

/// The stage may be stretched by a sliver to fill the window. That does not count as scaling.
constexpr double SCALE_SLACK = 0.004;

// Quarter turns do not count: they have a and d of 0 and miss the shortcuts for upright quads.
bool isUpright(const Transform& transform) {
    return transform.b == 0 && transform.c == 0;
}

/// Whether it holds the centres of all the area's pixels.
bool covers(const Rect& cover, const Rect& area) {
    // For an area that starts at 0, a cover that starts at 0.4 still holds the first pixel's
    // centre, while one that starts at 0.6 does not.
    return cover.x < area.x + 0.5 && cover.y < area.y + 0.5 && cover.right() > area.right() - 0.5 &&
           cover.bottom() > area.bottom() - 0.5;
}

/// From the unit square to GL's coordinates of the patch in its texture.
Transform texelsOf(const Patch& patch, const Residence& residence) {
    // A region 32 wide at x 16, in a picture placed at x 64 of a texture 256 wide, runs from 80 /
    // 256 = 0.3125 to 112 / 256 = 0.4375.
    const double width = residence.texture->width();
    const double height = residence.texture->height();
    return {.a = patch.region.width / width,
            .d = patch.region.height / height,
            .tx = (residence.corner.x + patch.region.x) / width,
            .ty = (residence.corner.y + patch.region.y) / height};
}

std::array<float, 2> toFloats(Point point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

std::array<std::uint8_t, 4> premultiplied(Color color, std::uint8_t alpha) {
    const auto channel = [&](unsigned shift) {
        // Adding 127 rounds to the nearest value: 200 at alpha 130 is 101.96 and becomes 102.
        return static_cast<std::uint8_t>(((color >> shift & 0xFFU) * alpha + 127) / 255);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

} // namespace

// Pixel rows count downwards but GL's y points up, hence the negative d: y 0 goes to 1 and the
// bottom edge to -1. The lower limit of 1 prevents a division by zero for an empty drawable. The
// viewport is kept by reference and must outlive the builder.
FrameBuilder::FrameBuilder(const Viewport& viewport, TextureStore& textures, Batcher& batcher)
    : viewport(viewport), textures(textures),
      batcher(batcher), stageToPixels{.a = viewport.area.width / viewport.stageWidth,
                                      .d = viewport.area.height / viewport.stageHeight,
                                      .tx = viewport.area.x,
                                      .ty = viewport.area.y},
      pixelsToGl{.a = 2.0 / std::max(viewport.drawable.width, 1),
                 .d = -2.0 / std::max(viewport.drawable.height, 1),
                 .tx = -1,
                 .ty = 1} {
    batcher.clear();
}

void FrameBuilder::add(const Quad& quad) {
    const Transform placement = placementOf(quad.image);
    const auto toImage = placement.inverted();
    const Residence image = textures.find(quad.image.picture);
    if (!toImage || image.texture == nullptr) {
        return;
    }
    Polygon shape(placement);
    shape.clip(stageToPixels.apply(quad.clip));
    // Read from right to left: from a pixel back to the unit square, then on to the texture.
    const Transform toTexel = texelsOf(quad.image, image) * *toImage;

    Residence mask;
    Transform toMaskTexel;
    if (quad.mask) {
        const auto toMask = placementOf(*quad.mask).inverted();
        mask = quad.mask->picture ? textures.find(quad.mask->picture) : Residence{};
        // A quad whose mask cannot be had is left out, not shown unmasked.
        if (!toMask || mask.texture == nullptr) {
            return;
        }
        // Beyond its patch the mask lets nothing through. Without this cut, the coordinates would
        // run on into whatever the texture holds beside the patch.
        shape.clip({0, 0, 1, 1}, *toMask);
        toMaskTexel = texelsOf(*quad.mask, mask) * *toMask;
    }
    // This has to come before `bounds`, which reads the first corner.
    if (shape.corners().size() < 3) {
        return;
    }

    const Rect bounds = shape.bounds();
    const bool blended = quad.blended && !(image.opaque && quad.alpha == 0xFF);
    // A mask may leave holes, and the bounds of a turned quad are larger than the quad, so neither
    // may hide anything. The quad itself is added afterwards and survives the clearing.
    if (!blended && !quad.mask && isUpright(placement)) {
        hideWhatIsBeneath(bounds);
    }

    corners.clear();
    for (const Point& corner : shape.corners()) {
        const auto maskTexel = toFloats(toMaskTexel.apply(corner));
        corners.push_back({.position = toFloats(pixelsToGl.apply(corner)),
                           .texel = toFloats(toTexel.apply(corner)),
                           .color = premultiplied(quad.tint, quad.alpha),
                           .filter = quad.filter.value_or(ColorMatrix{}),
                           .mask = {maskTexel[0], maskTexel[1], quad.maskThreshold}});
    }
    // Masked quads are few and small: with a filter or without, they share one program.
    const Shading shading{
        .blended = blended, .filtered = quad.filter || quad.mask, .masked = quad.mask.has_value()};
    batcher.add({image.texture, mask.texture, shading}, corners, bounds);
}

Transform FrameBuilder::placementOf(const Patch& patch) const {
    const Transform placement = stageToPixels * patch.placement;
    const Rect& region = patch.region;
    const bool pixelForPixel = isUpright(placement) &&
                               std::abs(placement.a / region.width - 1) < SCALE_SLACK &&
                               std::abs(placement.d / region.height - 1) < SCALE_SLACK;
    // A label at 10.3 moves to 10, one at 10.6 to 11. With the exact region size as well, each
    // texel meets one pixel and bilinear sampling does not blur the text.
    if (pixelForPixel && patch.picture && patch.picture->kind() == Picture::Kind::Label) {
        return {.a = region.width,
                .d = region.height,
                .tx = std::floor(placement.tx + 0.5),
                .ty = std::floor(placement.ty + 0.5)};
    }
    return placement;
}

void FrameBuilder::hideWhatIsBeneath(const Rect& opaqueArea) {
    if (covers(opaqueArea, viewport.area)) {
        batcher.clear();
        // Set anew each time, because an earlier quad that also filled the surroundings of the
        // area has just been dropped with the rest.
        covered = covers(opaqueArea, {0, 0, static_cast<double>(viewport.drawable.width),
                                      static_cast<double>(viewport.drawable.height)});
    }
}

} // namespace engine
