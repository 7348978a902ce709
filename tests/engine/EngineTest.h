#pragma once

#include "engine/Engine.h"
#include "engine/display/Image.h"
#include "engine/render/Picture.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace engine {

constexpr Color BLACK = 0x000000;
constexpr Color WHITE = 0xFFFFFF;
constexpr Color RED = 0xFF0000;
constexpr Color GREEN = 0x00FF00;
constexpr Color BLUE = 0x0000FF;

/// Matches a colour whose channels are all within rounding of the expected ones.
MATCHER_P(IsNearColor, expected, "") {
    *result_listener << "which is " << std::hex << arg;
    return std::ranges::all_of(std::array{0U, 8U, 16U}, [&](unsigned shift) {
        const auto channel = [shift](Color color) {
            return static_cast<int>(color >> shift & 0xFFU);
        };
        return std::abs(channel(arg) - channel(static_cast<Color>(expected))) <= 2;
    });
}

inline base::Bitmap whiteBitmap(int width, int height) {
    return {width, height, base::Bytes(std::size_t{4} * width * height, 0xFF)};
}

/// A running engine with an empty stage of 200 x 200, on a screen of that size.
class EngineTest : public testing::Test {
protected:
    struct BareApplication : Engine {
        explicit BareApplication(const platform::Platform& platform) : Engine(platform) {
            setStageSize(200, 200);
        }
        void activated() override { start(); }
        void deactivated() override { stop(); }
    };

    EngineTest() { driver.launch(); }

    static Sprite& stage() { return Engine::current().stage(); }
    static const Renderer& renderer() { return *Engine::current().renderer(); }

    /// Adds a rectangle of one colour.
    std::shared_ptr<Image> box(Sprite& parent, const Rect& area, Color color = WHITE) const {
        auto image = parent.add<Image>(white);
        image->moveTo(area.x, area.y);
        image->setSize(area.width, area.height);
        image->color = color;
        return image;
    }

    sim::Driver driver{sim::make<BareApplication>(), {.screen = {200, 200}}};
    TexturePtr white = makeWhiteTexture();
    /// For the test's own callbacks.
    Owner owner;
};

} // namespace engine
