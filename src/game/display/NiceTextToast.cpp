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
/// How far inside either edge of the screen a toast wraps, so that what it draws stays on the
/// screen: a plain one wider than the screen would run off it. A plain letter reaches up to 4.3 px
/// past its measured box, and a translated one, in italics and with its outline, up to 10.9 px.
constexpr double PLAIN_MARGIN = 5;
constexpr double TRANSLATED_MARGIN = 11;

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

/// The options that the caller set, as the game server's copy of a toast carries them.
Map givenOptions(const ToastOptions& options) {
    const ToastOptions usual;
    Map given;
    const auto keep = [&](const char* name, auto value, auto usualValue) {
        if (value != usualValue) {
            given[name] = value;
        }
    };
    keep("duration", options.duration, usual.duration);
    keep("flying", options.flying, usual.flying);
    keep("delay", options.delay, usual.delay);
    keep("font_size", options.font_size, usual.font_size);
    keep("force", options.force, usual.force);
    keep("forever", options.forever, usual.forever);
    keep("email", options.email, usual.email);
    switch (options.i18n_id.kind) {
    case TextId::Kind::None:
        break;
    case TextId::Kind::Translated:
        given["i18n_id"] = true;
        break;
    case TextId::Kind::Key:
    case TextId::Kind::Dynamic:
        given["i18n_id"] = options.i18n_id.key;
        break;
    }
    if (!options.i18n_keys.empty()) {
        given["i18n_keys"] = options.i18n_keys;
    }
    return given;
}

/// Sends a copy of the toast to the game server once, when its caller asked for one.
void emailIfAsked(const std::string& message, ToastOptions& options) {
    if (options.email) {
        Net::notice("Alert Email", {{"msg", message}, {"opts", givenOptions(options)}});
        options.email = false;
    }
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
    const double margin = translated ? TRANSLATED_MARGIN : PLAIN_MARGIN;
    const auto toast =
        layer.add<NiceText>(margin, TW::STAGE_HEIGHT / 2.0, message,
                            translated ? roundHalfUp(options.font_size * 1.5) : options.font_size,
                            translated ? Font::HudTop : Font::FlyingText,
                            TextOptions{.i18n_id = options.i18n_id,
                                        .keys = options.i18n_keys,
                                        .color = translated ? 0xF89E00 : 0xFFFFFF,
                                        .italic = translated,
                                        .align = TextAlign::Center,
                                        .width = TW::STAGE_WIDTH - 2 * margin,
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
    emailIfAsked(std::string(), options);
    options.i18n_id = message.id;
    options.i18n_keys = message.keys;
    alert(std::string(), style, std::move(options));
}

void NiceText::alertText(const std::string& message, ToastStyle style, ToastOptions options) {
    emailIfAsked(message, options);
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
