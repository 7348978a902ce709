/*
 * Keeps the text as given, its options and its design size apart from the renderer that draws it,
 * so that the text can be translated and fitted again at any time. The constructor settles the
 * options first, since they decide between the device and the bitmap renderer, then sets the size
 * and shows the text. Later changes of keys or language go through translate to show, which refits
 * the text when it differs. Fitting starts from the design size, never from an earlier result.
 */
#include "game/display/NiceText.h"

#include "base/Unicode.h"
#include "engine/text/DeviceText.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "game/Root.h"
#include "game/TW.h"
#include "game/model/GameObject.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game {

namespace {

using Kind = TextId::Kind;

// Limits the shrinking to 21 px in the device font and 10.5 px in a bitmap font, so a text may
// still be too big afterwards.
constexpr int MAX_FITTING_STEPS = 21;

// Curly words go first, so a dollar placeholder inside their replacement is still filled.
std::string fillTemplate(const std::string& text, const Map& keys) {
    return Language::translateDollars(Language::translateCurlies(text), keys);
}

// Takes the line length from characters, not bytes: 25 characters in 2 lines with no slack give
// 13. The count of lines must not be 0.
std::string intoLines(const std::string& text, int lines, int slack) {
    const auto length = static_cast<double>(base::characterCount(text));
    return TWUtils::wordWrap(text, toInt32(std::ceil(length / lines)) + slack);
}

} // namespace

NiceText::NiceText(double left, double top, const Value& text, double size, Font font,
                   TextOptions options)
    : _opts(std::move(options)), orig_font(font), orig_text(text.toText()) {
    touchable = false;
    moveTo(roundHalfUp(left), roundHalfUp(top));
    if (font == Font::Banner) {
        _opts.color = _opts.color.value_or(0x63EE1C);
        _opts.italic = true;
    }
    if (_opts.align.value_or(TextAlign::Left) != TextAlign::Left && !_opts.width) {
        _opts.width = TW::STAGE_WIDTH;
    }
    // Must come before createRenderer, which reads the id to choose the font. The filling is only
    // a trial here: a text that it changes has something to translate.
    if (!_opts.i18n_id &&
        (_opts.keys.contains("asset_id") || fillTemplate(orig_text, _opts.keys) != orig_text)) {
        _opts.i18n_id = "DYNAMIC";
    }

    createRenderer();
    setDesignSize(size);
    if (_opts.i18n_id) {
        Game::i().vars.i18n.listen({*this, &NiceText::onLanguageChanged});
    }
    updateTextI18n();
}

// Under a language key the given text shows only until the next translation, which brings the
// key's own text back.
void NiceText::setText(const Value& text) {
    orig_text = text.toText();
    show(_opts.i18n_id.kind == Kind::Dynamic ? translate() : orig_text);
}

void NiceText::setI18nId(TextId id, const Map& keys) {
    _opts.i18n_id = std::move(id);
    setI18nKeys(keys);
}

// Merges the new values into the old ones: a key that is not named here keeps its value.
void NiceText::setI18nKeys(const Map& keys) {
    for (const auto& [key, value] : keys) {
        _opts.keys[key] = value;
    }
    updateTextI18n();
}

void NiceText::updateTextI18n() {
    show(translate());
}

void NiceText::setDesignSize(double size) {
    orig_font_size = adjustFontSize(size);
    readjustTextAlignments();
}

double NiceText::textWidth() const {
    return std::trunc(renderer->measure().width);
}

double NiceText::textHeight() const {
    return std::trunc(renderer->measure().height);
}

// Moves and fades the renderer inside this sprite, so the sprite's own place and alpha stay as the
// owner set them. Older tweens are cancelled first, or they would go on changing the same y and
// alpha.
void NiceText::fly(const FlightOptions& flight) {
    tweens().cancelTweens(*renderer);
    renderer->y = 0;
    renderer->alpha = flight.delay > 0 ? 0 : 1;
    const Action vanish = flight.forever ? Action() : Action(*this, &NiceText::dispose);
    tweens().tween(*renderer, flight.flying_duration,
                   {.alpha = flight.forever ? 1 : 0,
                    .delay = flight.delay,
                    .ease = Ease::expoIn(),
                    .onStart = {*this, [this] { renderer->alpha = 1; }}});
    // Only the rise carries the completion, so it runs once although two tweens end together. A
    // given onComplete replaces the disposal, and the owner must then remove the text.
    tweens().tween(*renderer, flight.flying_duration,
                   {.y = -flight.flying,
                    .delay = flight.delay,
                    .ease = Ease::linear(),
                    .onComplete = flight.onComplete ? flight.onComplete : vanish});
}

bool NiceText::isDeviceText() const {
    return _opts.i18n_id || (orig_font != Font::FlyingText && orig_font != Font::HudTop);
}

void NiceText::createRenderer() {
    if (isDeviceText()) {
        const auto device = add<engine::DeviceText>();
        device->bold = true;
        device->language = Language::tag();
        renderer = device;
    } else {
        renderer = add<engine::TextField>(
            Root::assets().getFont(orig_font == Font::FlyingText ? "SigmarOne" : "LilitaOne"));
    }
    renderer->color = _opts.color.value_or(0xFFFFFF);
    renderer->align = _opts.align.value_or(TextAlign::Left);
    renderer->leading = _opts.leading;
    renderer->boxWidth = _opts.width;
    renderer->boxHeight = _opts.height;
    renderer->wordWrap = _opts.wordWrap;
    renderer->centerVertically =
        _opts.centerVertically || (!isDeviceText() && _opts.align == TextAlign::Center);
    if (_opts.hue != 0) {
        renderer->filter = Game::cachedFilter(Game::Filter::Hue, _opts.hue);
    }
}

// Rounds in the units of the asset set. With a scale factor of 2, size 15 becomes 8: the device
// font draws at 16, the white bitmap font at 8 and the gold one at 12, from 11.6.
double NiceText::adjustFontSize(double size) const {
    const double scaled = roundHalfUp(size / TW::scaleFactor);
    if (isDeviceText()) {
        return scaled * TW::scaleFactor;
    }
    return orig_font == Font::FlyingText ? roundHalfUp(scaled * 1.45) : scaled;
}

void NiceText::applySize(double size) {
    renderer->fontSize = size;
    auto* device = dynamic_cast<engine::DeviceText*>(renderer.get());
    if (device == nullptr) {
        return;
    }
    // A text that had to shrink is set upright and evenly spaced.
    const bool asDesigned = size == orig_font_size;
    device->italic = asDesigned && _opts.italic;
    device->letterSpacing = asDesigned ? _opts.letterSpacing : 0;
    // The outline follows the drawn size, so it is set again at each step: size 24 at scaleReal 1
    // gives a blur of 3.6 and a strength of 13.1.
    if (orig_font != Font::FlyingText && orig_font != Font::MarketItem) {
        device->glow = {.color = 0x2F2F2F,
                        .blur = 0.15 * size * TW::scaleReal,
                        .strength = (3.5 + 0.4 * size) * TW::scaleReal};
    }
}

std::string NiceText::translate() {
    const TextId& id = _opts.i18n_id;
    // The power's values are fetched before any branch below, since the templates read them from
    // the keys. They stay there and overwrite older values of the same name.
    if (const Value powerId = _opts.keys.get("getDescAsObj")) {
        if (const GameObject* power = Game::getAsset(powerId)) {
            const Value parts = power->getDescAsObj();
            for (const auto& [key, value] : parts.entries()) {
                _opts.keys[key] = value;
            }
        }
    }

    if (_opts.i18n_func) {
        return fillTemplate(_opts.i18n_func(), _opts.keys);
    }
    if (id.kind != Kind::Key) {
        return id.kind == Kind::Dynamic ? fillTemplate(orig_text, _opts.keys) : orig_text;
    }

    // A format from the catalogue wins over the language tables. Dollars are filled before curlies
    // here, so a value that holds a curly word is translated too, but only in a format; other
    // texts just have their line breaks replaced.
    const GameObject* format = Game::i().data.find("LangFormat", id.key);
    std::string text = format != nullptr ? format->text("format") : Language::resolve(id.key);
    text = Language::translateDollars(std::move(text), _opts.keys);
    text = format != nullptr ? Language::translateCurlies(std::move(text))
                             : base::replaceAll(text, "{br}", "\n");
    const int lines = Game::i().i18n.wordWrapLines(id.key);
    return lines > 0 ? intoLines(text, lines, 1) : text;
}

void NiceText::show(std::string text) {
    if (_opts.wordWrapLines != 0 && text.find('\n') == std::string::npos) {
        text = intoLines(text, 2, 0);
    }
    // The comparison comes after the wrapping, since the renderer holds the wrapped text. An
    // unchanged text skips the costly fitting.
    if (text != renderer->text) {
        renderer->text = std::move(text);
        readjustTextAlignments();
    }
}

void NiceText::readjustTextAlignments() {
    // Goes back to the design size, so that a short text after a long one grows again.
    applySize(orig_font_size);
    if (_opts.growVertically && _opts.height) {
        renderer->boxHeight = std::max(*_opts.height, std::ceil(renderer->measure().height));
        return;
    }
    if (!_opts.width || !_opts.height || renderer->text.empty()) {
        return;
    }
    // Each try lowers the size by this step. Widths and heights are cut to whole pixels and must
    // stay below the box: in a width of 130, 129.9 fits and 130 does not. A word-wrapped text is
    // tested by height alone.
    const double step = isDeviceText() ? 1 : 0.5;
    const auto tooBig = [this] {
        return (!_opts.wordWrap && textWidth() >= *_opts.width) || textHeight() >= *_opts.height;
    };
    for (int steps = 0; steps < MAX_FITTING_STEPS && fontSize() > step && tooBig(); ++steps) {
        applySize(fontSize() - step);
    }
}

void NiceText::onLanguageChanged() {
    if (auto* device = dynamic_cast<engine::DeviceText*>(renderer.get())) {
        // The tag is set before the new text is measured, so that the fitting sees the right
        // language.
        device->language = Language::tag();
    }
    updateTextI18n();
}

} // namespace game
