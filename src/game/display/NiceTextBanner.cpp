/*
 * Builds a banner on the game's text layer from two lines, an optional backdrop and an optional
 * icon. Both lines are localised first, because the fonts depend on the result; then the first
 * line is made and placed, and the icon and the second line take their positions from it. Each
 * piece runs its own timeline and disposes itself at the end, so nothing here keeps hold of them.
 */
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/util/Language.h"

#include <utility>

namespace game {

namespace {

constexpr double SIZE = 60;
constexpr double WIDEST_LINE = TW::STAGE_WIDTH - 20;
constexpr double TIME_IN = 0.8;
constexpr double TIME_OUT = 0.6;

// Bound to the piece itself, and given to the last step of its timeline.
Action disposing(DisplayObject& piece) {
    return {piece, &DisplayObject::dispose};
}

/// Puts the language's own text in the line's place, where it has one.
void localise(BannerOptions::Line& line, double usualHue) {
    // The lookup uses the line's raw text, so it must run before any tildes are added.
    if (const std::string* text = Language::find("Alert_" + line.text)) {
        line.text = *text;
        line.translated = true;
    }
    line.hue = line.hue != 0 ? line.hue : usualHue;
}

void addBackdrop(Sprite& layer, const BannerOptions& options) {
    const auto backdrop = layer.add<GameImage>(
        options.backdrop == BannerOptions::Backdrop::White ? "white-block" : "black",
        Rect{0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)});
    backdrop->alpha = 0;
    backdrop->z = options.z + 10;
    // At speed 1 and a duration of 0.5 it fades in for 0.8 s, holds for 0.5 s and fades out for
    // 0.6 s, in step with the lines. The speed does not change the hold.
    tweens().timeline(
        *backdrop, {{TIME_IN * options.speed, {.alpha = 1}},
                    {TIME_OUT * options.speed,
                     {.alpha = 0, .delay = options.duration, .onComplete = disposing(*backdrop)}}});
}

void addIcon(Sprite& layer, const BannerOptions& options, double bottom) {
    const auto icon = layer.add<GameImage>(options.img);
    icon->centerPivot();
    // The pivot is at the centre, so half the height is taken off to rest the icon's lower edge on
    // bottom.
    icon->moveTo(TW::STAGE_WIDTH / 2.0, bottom - icon->height() / 2);
    icon->setScale(0);
    icon->z = options.z + 14;
    const double hold = options.speed * options.duration;
    tweens().timeline(
        *icon,
        {{hold / 2, {.scale = 1, .rotation = 360}},
         {hold / 2, {.scale = 0, .rotation = 0, .delay = hold, .onComplete = disposing(*icon)}}});
}

/// A translated first line sets both lines in the HUD's font: the second, unless translated too,
/// then stands upright and white under the first.
std::shared_ptr<NiceText> makeLine(const BannerOptions::Line& line, const BannerOptions& options) {
    // No width is given, so the centred text gets a box as wide as the stage. If a height is set,
    // NiceText also shrinks the line into that box.
    TextOptions look{
        .align = TextAlign::Center, .height = options.height, .leading = -20, .hue = line.hue};
    if (line.translated) {
        look.i18n_id = "DYNAMIC";
        look.color = 0x5AEE1D;
        look.italic = true;
        look.leading = 0;
    }
    const Font font = options.line_one.translated || line.translated ? Font::HudTop : Font::Banner;
    // A translated line is set in italics, with a blank on either side of it.
    auto text = std::make_shared<NiceText>(
        0, 0, line.translated ? " " + line.text + " " : line.text, SIZE, font, look);
    if (const double width = text->textWidth(); width > WIDEST_LINE) {
        text->setDesignSize(SIZE * WIDEST_LINE / width - 1);
    }
    text->filter = Game::cachedFilter(Game::Filter::Hue, line.hue);
    return text;
}

void slideThrough(NiceText& line, double startX, const BannerOptions& options) {
    line.x = startX;
    line.alpha = 0;
    // The box spans the stage, so x 0 puts the centred text in the middle. It leaves to the side
    // it came from.
    tweens().timeline(
        line, {{TIME_IN * options.speed, {.x = 0, .alpha = 0.95, .ease = Ease::elasticOut(1, 0.5)}},
               {TIME_OUT * options.speed,
                {.x = startX,
                 .alpha = 0,
                 .delay = options.duration,
                 .ease = Ease::elasticIn(1, 1),
                 .onComplete = disposing(line)}}});
}

} // namespace

void NiceText::fancyTwoLine(BannerOptions options) {
    // Sets the delay to 0 before the lambda copies the options, so the second call shows the
    // banner instead of waiting again.
    if (const double delay = std::exchange(options.delay, 0); delay > 0) {
        frameClock().delay(delay, {Game::i(), [options] { fancyTwoLine(options); }});
        return;
    }
    Sprite& layer = *Game::i().textLayer;
    if (options.backdrop != BannerOptions::Backdrop::None) {
        addBackdrop(layer, options);
    }

    localise(options.line_one, 0.3);
    localise(options.line_two, 0.35);
    if (options.line_one_tildes) {
        options.line_one.text = "~" + options.line_one.text + "~";
    }

    const auto first = layer.addChild(makeLine(options.line_one, options));
    // Centres the line at a third of the stage's height: on a stage 1000 high, a text 80 high
    // starts at 290, and the second line at 365.
    first->y = roundHalfUp(0.33 * TW::STAGE_HEIGHT - first->textHeight() / 2);
    first->z = options.z + 15;
    slideThrough(*first, -roundHalfUp(first->textWidth() / 2), options);
    if (!options.img.empty()) {
        addIcon(layer, options, first->y - 20);
    }

    const auto second = layer.addChild(makeLine(options.line_two, options));
    second->y = first->y + first->textHeight() - 5;
    second->z = options.z + 16;
    slideThrough(*second, TW::STAGE_WIDTH + roundHalfUp(second->textWidth() / 2), options);
    // Runs once all pieces are in, since they are not added in the order of their z: the icon, at
    // 14, comes after the first line, at 15.
    layer.sortChildren();
}

} // namespace game
