/*
 * Lays out the strip's figures, coloured bars and skill buttons, then keeps them current from one
 * polled tick. The tick drops old taps from the shared tap record, averages the rest, adds the
 * heroes' RPS and shows the sum, then ticks the buttons and announces a changed price for clearing
 * cooldowns. The tap and hero figures are filled in by init and are not refreshed by the tick.
 * Buttons are kept by skill id, so addHudSkills can run again after a purchase without making
 * doubles.
 */
#include "game/display/hud/HudStats.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudSkill.h"
#include "game/model/Player.h"
#include "game/model/Skill.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

constexpr double WIDTH = TW::STAGE_WIDTH;
/// The figures on the right end here, and their labels begin a little after.
constexpr double FIGURES_RIGHT = 0.65 * WIDTH;
constexpr double BAR_HEIGHT = 4;
/// The gap between the skill buttons' row and the bottom of the screen.
constexpr double SKILLS_FROM_BOTTOM = 105;
constexpr double SKILL_SLOT_WIDTH = 80;

// The name must be one of the sections, since the search result is dereferenced as it is.
Color tabColor(std::string_view section) {
    return std::ranges::find(HudBottom::sections, section, &MarketSection::name)->color;
}

} // namespace

void HudStats::init() {
    const double top = TW::HUD_STATS_Y;
    Player& player = Player::i();
    // Hands the piece back so that bar can set its alpha in the same expression.
    const auto still = [](const DisplayPtr& piece) {
        piece->touchable = false;
        return piece;
    };
    const auto bar = [&](Rect place, Color color) {
        still(addChild(TWUtils::roundRect(place, 2, color)))->alpha = 0.8;
    };
    const auto label = [&](Point place, const char* text, TextOptions options) {
        options.height = 22;
        still(add<NiceText>(place.x, place.y, text, 18, Font::HudTop, options));
    };

    const double leftBox = 0.35 * WIDTH;
    statCurrentDPS =
        add<NiceText>(0, top + 3, "N/A", 30, Font::HudTop,
                      TextOptions{.align = TextAlign::Center, .width = leftBox, .height = 36});
    still(statCurrentDPS);
    label({0, top + 40}, "{Current RPS}", {.align = TextAlign::Center, .width = leftBox});
    bar({15, top + 64, 0.3 * WIDTH, BAR_HEIGHT}, 0x5BAC21);

    const TextOptions figure{.align = TextAlign::Right, .width = FIGURES_RIGHT, .height = 30};
    // A caption begins 6 right of the figures' edge, so this width ends it 14 short of the stage's
    // edge.
    const TextOptions caption{.align = TextAlign::Left, .width = WIDTH - FIGURES_RIGHT - 20};
    const double barsEnd = WIDTH - 15;
    const double tapRow = top + 8;
    statTapDMG = add<NiceText>(0, tapRow, TWUtils::nf(player.dmgTotal()), 24, Font::HudTop, figure);
    still(statTapDMG);
    label({FIGURES_RIGHT + 6, tapRow + 5}, "{Tap Damage}", caption);
    const double tapBarX = 0.45 * WIDTH + 15;
    bar({tapBarX, tapRow + 31, barsEnd - tapBarX, BAR_HEIGHT}, tabColor("Skill"));

    // The tap bar covers 31 to 35 below its row, which leaves 3 free above the hero row.
    const double heroRow = tapRow + 38;
    statHeroRPS =
        add<NiceText>(0, heroRow, TWUtils::nf(player.rpsTotal()), 24, Font::HudTop, figure);
    still(statHeroRPS);
    label({FIGURES_RIGHT + 6, heroRow + 5}, "{Hero RPS}", caption);
    const double heroBarX = 0.45 * WIDTH;
    bar({heroBarX, heroRow + 31, barsEnd - heroBarX, BAR_HEIGHT}, tabColor("Hero"));

    addHudSkills();
    // Replaces "N/A" at once instead of after the first quarter second. It follows addHudSkills,
    // so the buttons are ticked too.
    tick();
    TWUtils::delayIt("HudStats.init tick", {*this, &HudStats::tick}, 1.0 / polling_dps_per_sec,
                     {.repeat = 0});
}

void HudStats::addHudSkills() {
    int slot = 0;
    for (const std::string& skillId : Game::i().data.order["Skill"]) {
        if (skillId == Skill::TAP) {
            continue;
        }
        // The slot is counted before ownership is checked, so a button keeps its place whatever
        // else is owned. If the second of three skills is not owned, the others stand at 5 and
        // 165, and 85 stays empty. The tap skill, skipped above, takes no slot; the prestige skill
        // takes one but gets no button.
        const double x = 5 + SKILL_SLOT_WIDTH * slot++;
        if (skillId == Skill::PRESTIGE || hudSkills.contains(skillId) ||
            Player::i().skill(skillId) == nullptr) {
            continue;
        }
        const auto button = add<HudSkill>(skillId);
        button->moveTo(x, TW::STAGE_HEIGHT - SKILLS_FROM_BOTTOM);
        hudSkills[skillId] = button;
    }
}

void HudStats::tick() {
    const double now = TWUtils::mtime();
    std::erase_if(last_RPS,
                  [&](const auto& hit) { return hit.first < now - 1000 * average_last_secs; });
    double tapped = 0;
    for (const auto& [at, amount] : last_RPS) {
        tapped += amount;
    }

    Player& player = Player::i();
    // Divides by the full 3 s even when the taps cover less: taps of 100, 200 and 300 with 50 RPS
    // from heroes give 600 / 3 + 50 = 250. It is clamped before it can enter the lasting maximum.
    const double current = base::clampFinite(tapped / average_last_secs + player.rpsTotal());
    player.rps_current_max = std::max(player.rps_current_max, current);
    statCurrentDPS->setText(TWUtils::nf(current));

    // A copy, since a button may change the map while it ticks.
    std::vector<std::shared_ptr<HudSkill>> buttons;
    for (const auto& [skillId, button] : hudSkills) {
        buttons.push_back(button);
    }
    for (const auto& button : buttons) {
        button->tick();
    }

    if (const GameObject* clearing = Game::getAsset("skill_sp")) {
        // Compared in whole pearls, so a change in the fraction alone announces nothing.
        const int pearl = toInt32(clearing->getCosts().pearl);
        if (pearl != last_pearl) {
            // Stored before the dispatch, so a listener that leads back here finds the price
            // already announced.
            last_pearl = pearl;
            TWEvent::dispatch("CostChanged", {{"asset_id", "skill_sp"}});
        }
    }
}

} // namespace game
