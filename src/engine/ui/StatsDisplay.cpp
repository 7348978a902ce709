/*
 * Counts frames and rewrites its figures about twice a second from that count and the renderer's
 * numbers. Two text columns share one box over a dark panel, labels to the left and figures to the
 * right, so their lines must match in order and number.
 */
#include "engine/ui/StatsDisplay.h"

#include "engine/Engine.h"
#include "engine/display/Image.h"
#include "engine/render/Picture.h"

#include <fmt/core.h>

namespace engine {

namespace {

constexpr double WIDTH = 100;
constexpr double HEIGHT = 41;
constexpr double PADDING = 3;
constexpr double UPDATE_SECONDS = 0.5;

} // namespace

StatsDisplay::StatsDisplay() {
    touchable = false;
    const auto panel = add<Image>(makeWhiteTexture());
    panel->color = 0;
    panel->alpha = 0.7;
    panel->setSize(WIDTH, HEIGHT);

    addColumn(TextAlign::Left)->text = "frames/s\ndraw calls\ntexture MiB";
    figures = addColumn(TextAlign::Right);
    tweens().add(*this);
}

void StatsDisplay::advance(double seconds) {
    ++frames;
    elapsed += seconds;
    const Renderer* renderer = Engine::current().renderer();
    // Without a renderer the count runs on, and the next update averages over the longer time. 30
    // frames in 0.5 seconds show as 60.
    if (elapsed < UPDATE_SECONDS || renderer == nullptr) {
        return;
    }
    figures->text = fmt::format("{:.0f}\n{}\n{:.1f}", frames / elapsed, renderer->drawCalls(),
                                static_cast<double>(renderer->textureBytes()) / (1U << 20U));
    frames = 0;
    elapsed = 0;
}

std::shared_ptr<DeviceText> StatsDisplay::addColumn(TextAlign align) {
    auto column = add<DeviceText>();
    column->moveTo(PADDING, PADDING);
    column->fontSize = 10;
    column->bold = true;
    column->boxWidth = WIDTH - 2 * PADDING;
    column->align = align;
    return column;
}

} // namespace engine
