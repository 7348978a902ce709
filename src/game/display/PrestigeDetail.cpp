/*
 * Lays out the prestige sheet from top to bottom, each block placed by the measured height of the
 * one above, and buys the prestige at the fourth tap on its button. build adds the picture, the
 * description and the list of what is kept, then lets addAward write the award table and places
 * the buttons below the edge it returns. The table is filled once, when the sheet is built,
 * whereas the purchase asks Mana for the total again at the last tap.
 */
#include "game/display/PrestigeDetail.h"

#include "base/Numbers.h"
#include "game/Game.h"
#include "game/display/Btn.h"
#include "game/display/Mana.h"
#include "game/display/Palette.h"
#include "game/model/Player.h"
#include "game/model/Skill.h"
#include "game/util/TWUtilsMotion.h"

#include <cmath>

namespace game {

namespace {

constexpr int CONFIRMING_TAPS = 4;
constexpr double ICON_SIZE = 16;
constexpr double LABELS_WIDTH = 230;
constexpr double EDGE_MARGIN = 12;
constexpr Color DESCRIPTION = 0x35270F;
constexpr Color LABELS = 0x4E3805;
constexpr Color VALUES = 0x7449D9;

/// A 16 px icon at the start of a line of a text of `lines` lines.
void addLineIcon(Sprite& content, const std::string& texture, const NiceText& text, double left,
                 int line, int lines) {
    const double lineHeight = roundHalfUp(text.textHeight() / lines);
    content.add<GameImage>(texture, Rect{left, text.y + line * lineHeight, ICON_SIZE, ICON_SIZE});
}

} // namespace

PrestigeDetail::PrestigeDetail() : asset(Game::getAsset(Skill::PRESTIGE)) {}

void PrestigeDetail::build() {
    Sprite& content = *sub_container;
    const auto title = content.add<NiceText>(50, 15, "{Prestige}", 30, Font::HudTop);

    const auto picture = std::make_shared<GameImage>(Player::i().figureId());
    picture->moveTo(title->x - 10, title->y + title->textHeight() + 20);
    // The frame goes in before the picture, so that it lies behind it.
    content
        .addChild(TWUtils::roundRect({picture->x, picture->y, picture->width(), picture->height()},
                                     0, palette::INK, 4))
        ->alpha = 0.8;
    content.addChild(picture);

    const auto description = content.add<NiceText>(
        picture->x + picture->width() + 10, picture->y - 2, "$ASSET_DESC2$", 14, Font::MarketItem,
        TextOptions{.keys = {{"asset_id", Skill::PRESTIGE}},
                    .color = DESCRIPTION,
                    .width = 340,
                    .height = 50,
                    .wordWrap = true});

    const auto kept = content.add<NiceText>(
        description->x + 10, description->y + description->textHeight() + 10,
        "{You will keep}:\n         {Pearls}\n         {Mana}\n         {Powers}", 14,
        Font::MarketItem, TextOptions{.color = palette::ORANGE, .align = TextAlign::Left});
    int line = 1;
    for (const char* icon : {"pearl", "mana-solo", "power_ac"}) {
        addLineIcon(content, icon, *kept, kept->x + 8, line++, 4);
    }

    const auto heading =
        content.add<NiceText>(0, kept->y + kept->textHeight() + 20, "{Mana}", 24, Font::HudTop,
                              TextOptions{.align = TextAlign::Center, .width = paper->width()});
    const double bottom = addAward(heading->y + heading->textHeight() + 10);

    const double middle = bottom + 50;
    // Measured before the buttons go in, so that both are placed by the same width.
    const double width = content.width();
    const auto buttonAt = [&](double share) {
        // The share marks the button's middle: in a width of 500, a share of 0.33 is 165, so the
        // button runs from 110 to 220.
        return Rect{roundHalfUp(share * width - 55), middle - 20, 110, 40};
    };
    content.add<Btn>(buttonAt(0.33), "{No Thanks}", Action{*this, &PrestigeDetail::onClickNo},
                     BtnOptions{.bw = true});
    content.add<Btn>(buttonAt(0.66), "{Prestige}!", Action{*this, &PrestigeDetail::onClickPrestige},
                     BtnOptions{.hue = -0.1});
    initComplete();
}

double PrestigeDetail::addAward(double top) {
    Sprite& content = *sub_container;
    const auto labels = content.add<NiceText>(
        0, top,
        "{Deckhand levels bonus}:\n{Level completion bonus}:\n{Full team bonus}:\n{TOTAL}:", 14,
        Font::MarketItem,
        TextOptions{.color = LABELS, .align = TextAlign::Right, .width = LABELS_WIDTH});

    const double heroes = Mana::getManaFromHeroes();
    const double level = Mana::getManaFromLevelCompleted();
    const double total = Mana::getManaTotal(true);
    // The third figure is the sum of the first two: 40 and 25 give 65. The lines have to stay in
    // the order of the labels, with which they are paired by position alone.
    std::string lines = base::numberText(heroes) + "\n" + base::numberText(level) + "\n" +
                        base::numberText(heroes + level) + "\n" + base::numberText(total);
    // What the full total has beyond the plain one is shown apart: 120 and 150 read as 120 (+30
    // from Power). Without a difference the bracket is left out.
    if (const double bonus = Mana::getManaTotal() - total; bonus > 0) {
        lines += " (+" + base::numberText(bonus) + " {from Power})";
    }
    // A huge bonus shrinks the figures rather than leave the paper.
    const double left = LABELS_WIDTH + 30;
    const auto values =
        content.add<NiceText>(left, top, lines, 14, Font::MarketItem,
                              TextOptions{.color = VALUES,
                                          .align = TextAlign::Left,
                                          .width = paper->x + paper->width() - EDGE_MARGIN - left,
                                          .height = 80});
    // Shrunk, its lines still stand level with the labels'.
    if (values->fontSize() < values->designedFontSize()) {
        // Read before the leading is widened, since that changes the text's height.
        const double lineHeight = values->textHeight() / 4;
        values->getTextField().leading += (labels->textHeight() - values->textHeight()) / 3;
        values->y += roundHalfUp((labels->textHeight() / 4 - lineHeight) / 2);
    }
    // The icons come last, because they take their rows from the figures' final place and height.
    for (int line = 0; line < 4; ++line) {
        addLineIcon(content, "mana-solo", *values, values->x - 20, line, 4);
    }
    return values->y + values->textHeight();
}

void PrestigeDetail::onClickPrestige() {
    // Past the fourth tap the remainder is below zero and would lead to the purchase again, so
    // taps on a sheet that is not open must stop here.
    if (!isOpen()) {
        return;
    }
    // The first three taps leave 3, 2 and 1 and show an alert; the fourth leaves 0 and buys. The
    // count lasts as long as the sheet, however slowly the taps come.
    const int remaining = CONFIRMING_TAPS - ++taps;
    if (remaining > 0) {
        NiceText::alert(ToastMessage{.id = "Alert_click_prestige", .keys = {{"MORE", remaining}}},
                        ToastStyle::Red, {.force = true});
        return;
    }
    // The order carries the full total, including the part shown as coming from Power.
    GameObject order({{"id", Skill::PRESTIGE}, {"prestige", Mana::getManaTotal()}});
    order.purchase();
    close();
}

void PrestigeDetail::onClickNo() {
    close();
}

} // namespace game
