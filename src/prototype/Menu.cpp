/*
 * Lays out the title screen and turns a press of its button into a bubbling event that carries the
 * game mode, on which the root swaps the scene.
 */
#include "prototype/Menu.h"

#include "engine/ui/Button.h"
#include "prototype/Constants.h"
#include "prototype/Root.h"

#include <cmath>

namespace prototype {

Menu::Menu() {
    const auto& assets = Root::assets();

    const auto title = add<engine::TextField>(assets.getFont("Desyrel"));
    title->text = "Game Scaffold";
    title->boxWidth = 250;
    title->boxHeight = 50;
    title->align = engine::TextAlign::Center;
    title->centerVertically = true;
    title->moveTo((Constants::STAGE_WIDTH - title->width()) / 2, 50);

    const auto button =
        add<engine::Button>(assets.getTexture("button_normal"), "Start", assets.getFont("Ubuntu"));
    button->label().fontSize = 16;
    // Truncation keeps the button on a whole logical pixel: a width of 101 gives 189, not 189.5.
    button->moveTo(std::trunc((Constants::STAGE_WIDTH - button->width()) / 2),
                   Constants::STAGE_HEIGHT * 0.75);
    button->triggered.listen({*this, [this] { bubble(START_GAME, "classic"); }});
}

} // namespace prototype
