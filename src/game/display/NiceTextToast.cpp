#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"

#include <utility>

namespace game {

namespace {

/// A longer wait than this comes of a clock that was set back, not of the toasts ahead.
constexpr double LONGEST_WAIT = 120;
/// A toast's lines wrap this far from either edge of the screen, so that a long one neither
/// touches the edges nor runs under a phone's rounded corners.
constexpr double TOAST_MARGIN = 16;

double hueOf(ToastStyle style) {
    switch (style) {
    case ToastStyle::Red:
        return -0.2;
    case ToastStyle::Green:
        return 0.5;
    case ToastStyle::Pearl:
        return -0.75;
    case ToastStyle::Gold:
        break;
    }
    return 0;
}

/// Takes the next place on the toast clock, and returns the toast's whole delay.
double queueUp(const ToastOptions& options) {
    double& doneAt = Game::i().vars.NiceText_done_at;
    const double wait = doneAt - TWUtils::time();
    const double delay = options.delay + (wait > 0 && wait <= LONGEST_WAIT ? wait : 0);
    doneAt = TWUtils::time() + options.duration + delay;
    return delay;
}

void showToast(Sprite& layer, const std::string& message, ToastStyle style,
               const ToastOptions& options) {
    if (options.force) {
        for (const auto& other : layer.childrenOf<NiceText>()) {
            other->dispose();
        }
    }
    const bool translated = options.i18n_id || (message.find('{') != std::string::npos &&
                                                message.find('}') != std::string::npos);
    const auto toast =
        layer.add<NiceText>(TOAST_MARGIN, TW::STAGE_HEIGHT / 2.0, message,
                            translated ? roundHalfUp(options.font_size * 1.5) : options.font_size,
                            translated ? Font::HudTop : Font::FlyingText,
                            TextOptions{.i18n_id = options.i18n_id,
                                        .keys = options.i18n_keys,
                                        .color = translated ? 0xF89E00 : 0xFFFFFF,
                                        .italic = translated,
                                        .align = TextAlign::Center,
                                        .width = TW::STAGE_WIDTH - 2 * TOAST_MARGIN,
                                        .wordWrap = true,
                                        .leading = translated ? 0.0 : -20.0,
                                        .hue = hueOf(style)});
    toast->fly({.flying = options.flying,
                .flying_duration = options.duration,
                .delay = options.delay,
                .forever = options.forever});
}

} // namespace

void NiceText::alert(const ToastMessage& message, ToastStyle style, ToastOptions options) {
    options.i18n_id = message.id;
    options.i18n_keys = message.keys;
    alert(std::string(), style, std::move(options));
}

void NiceText::alertText(const std::string& message, ToastStyle style, ToastOptions options) {
    if (std::exchange(options.email, false)) {
        const Map given{{"duration", options.duration}, {"flying", options.flying},
                        {"delay", options.delay},       {"font_size", options.font_size},
                        {"force", options.force},       {"forever", options.forever}};
        Net::notice("Alert Email", {{"msg", message}, {"opts", given}});
    }
    if (!options.force) {
        options.delay = queueUp(options);
    }

    Game& game = Game::i();
    if (game.alertLayer) {
        showToast(*game.alertLayer, message, style, options);
    } else {
        game.vars.alert_queue.push_back({message, style, std::move(options)});
    }
}

void NiceText::alertLayerSetCheckQueue() {
    double offset = 0;
    for (auto& [message, style, options] : std::exchange(Game::i().vars.alert_queue, {})) {
        const double share = options.duration + options.delay;
        options.delay += offset;
        alert(message, style, std::move(options));
        offset += share;
    }
}

} // namespace game
