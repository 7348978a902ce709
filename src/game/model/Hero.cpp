/*
 * Puts hired deckhands on screen and keeps them pulling. A purchase changes the player's record
 * first and then finds or creates the matching sprite. Each sprite waits on a timer and deals its
 * damage as the pulling clip appears; when that clip completes, the waiting clip returns and the
 * timer starts again.
 */
#include "game/model/Hero.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/ParticleImage.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Wrangle.h"
#include "game/util/TWUtils.h"

namespace game {

namespace {

constexpr double FPS = 24;

// Matches by address, not by id, so the same entry object must be passed each time; a copy would
// put a second figure on screen.
std::shared_ptr<Hero> figureOf(const GameObject& entry) {
    Sprite& crew = *Game::i().heroGroup;
    for (const auto& figure : crew.childrenOf<Hero>()) {
        if (&figure->asset == &entry) {
            return figure;
        }
    }
    auto hired = crew.add<Hero>(entry);
    Hero::sortLayers();
    return hired;
}

} // namespace

Hero::Hero(const GameObject& entry) : asset(entry) {
    name = entry.id;
    z = toInt32(entry.number("z_index"));
    const std::string textures = entry.get("override_id") ? entry.text("override_id") : entry.id;
    waitingMC = add<GameMovieClip>(textures + "/waiting_", FPS);
    pullingMC = add<GameMovieClip>(textures + "/pulling_", FPS);
    place(*waitingMC);
    place(*pullingMC);

    frameClock().add(*waitingMC);
    pullingMC->standBy();
    pullingMC->completed.listen({*this, [this] {
                                     pullingMC->hide();
                                     waitingMC->show();
                                     delayPull();
                                 }});
    Game::i().level->addPiersForHeroes();

    alpha = 0;
    tweens().tween(*this, 0.5, {.alpha = 1, .ease = Ease::backOut(4)});
    delayPull();
    if (const double bobbing = entry.number("bobbing"); bobbing != 0) {
        bobbing_tm = tweens().tween(*this, entry.getWaitingSecs(),
                                    {.y = -bobbing, .ease = Ease::quadInOut(), .yoyo = true});
    }
}

void Hero::sortLayers() {
    Game::i().heroGroup->sortChildren();
}

void Hero::purchase(const GameObject& entry, bool upgrade) {
    Player& player = Player::i();
    const GameObject unhired({{"id", entry.id}, {"level", 0}, {"upgrade_count", 0}});
    // An existing record is kept, while a new one starts at level 0, so the first hire makes it 1.
    // It is filed before figureOf runs, because the Hero constructor looks for missing piers among
    // the owned records.
    GameObject& record = player.data["Hero"].try_emplace(entry.id, unhired).first->second;
    if (upgrade) {
        record.fields["upgrade_count"] = record.upgradeCount() + 1;
    } else {
        record.fields["level"] = record.level() + 1;
        player.count("hero_level_total");
    }
    ParticleImage::celebrate(figureOf(entry)->waitingMC->bounds(), entry.number("y_offset"));
}

void Hero::delayPull() {
    TWUtils::delayIt("Hero.delayPull pull " + asset.id, {*this, &Hero::pull},
                     asset.getWaitingSecs(), {.kill = true});
}

void Hero::fps(double percent) {
    // 150 is raised to 300 and gives a pace of 3, or 72 frames a second; 450 gives 4.5, or 108.
    const double pace = percent == 0 ? 1 : std::max(percent, 300.0) / 100;
    waitingMC->fps = FPS * pace;
    pullingMC->fps = FPS * pace;
    tweens().setDuration(bobbing_tm, asset.number("waiting_secs") / pace);
}

void Hero::place(GameMovieClip& clip) const {
    const bool right = !asset.get("left");
    // Spots count from 1 at the stage's edge, so spot 3 stands two spot widths in. An entry
    // without "left" is measured from the right edge.
    const double inset = (asset.number(right ? "right" : "left") - 1) * TW::PIER_SPOT_WIDTH;
    const double width = clip.width();
    clip.pivotX = right ? width : 0;
    clip.pivotY = clip.height();
    clip.moveTo(roundHalfUp(right ? TW::STAGE_WIDTH - inset : inset),
                roundHalfUp(asset.number("pier") * TW::PIER_HEIGHT + TW::PIER_Y) +
                    asset.number("y_offset"));
    if (right || asset.get("flip_x")) {
        // Mirrored, a clip spreads the other way from its pivot; this brings it back to its spot.
        clip.scaleX = -1;
        // A right-hand clip 80 wide with its pivot at 550 would cover 550 to 630 once mirrored;
        // moved to 470, it ends at 550.
        clip.x += right ? -width : width;
    }
}

void Hero::pull() {
    waitingMC->hide();
    pullingMC->show();
    const GameObject* record = asset.obj();
    // One pull deals the catch of the whole wait: 5 per second over 4 seconds is a hit of 20.
    // Without a record it is 0, and only the animation plays.
    const double amount = record != nullptr ? record->rps() * asset.getWaitingSecs() : 0;
    // A hit of 0 would be taken for a tap.
    if (const auto& target = Game::i().wrangle; target && amount > 0) {
        target->damage(base::clampFinite(amount));
    }
}

} // namespace game
