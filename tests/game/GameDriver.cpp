/*
 * Runs the game on the simulated device: launches it, advances time until its root is usable, and
 * turns stage points into touches. Changes to the player go through a save and a restart, so they
 * are loaded as at a normal start.
 */
#include "GameDriver.h"

#include "game/model/Wrangle.h"

#include <stdexcept>

namespace game::testing {

GameDriver::GameDriver(const sim::Device& device, const BuildSettings& settings)
    : sim::Driver(
          [settings](const platform::Platform& platform) {
              // Captured by copy, because the launch comes after the constructor's arguments may
              // be gone.
              return std::make_unique<TW>(platform, settings);
          },
          device) {}

void GameDriver::start() {
    launch();
    waitForGame();
}

void GameDriver::waitForGame(double limitSeconds) {
    // exists() is asked first, so the root is not reached for before it is there.
    const bool built = advanceUntil(
        [&] { return Game::exists() && Game::i().wrangle && app().overlay().children().empty(); },
        limitSeconds);
    if (!built) {
        throw std::runtime_error("the game root was not built in time");
    }
}

void GameDriver::restartWith(const std::function<void(Player&)>& change) {
    change(player());
    if (!player().saveUser(true)) {
        throw std::runtime_error("the changed record could not be saved");
    }
    restart();
    waitForGame();
}

void GameDriver::restartOwning(std::initializer_list<const char*> skillIds) {
    restartWith([&](Player& owner) {
        for (const char* skillId : skillIds) {
            GameObject& record = owner.data["Skill"][skillId];
            // The lookup creates a missing record, which has no id yet.
            record.id = skillId;
            record.fields["level"] = 1;
        }
    });
}

sim::Spot GameDriver::toScreen(double stageX, double stageY) const {
    const engine::Viewport view = app().viewport();
    const double scale = view.pixelScale();
    // With an area at (10, 0) and a scale of 2, stage point (100, 50) becomes (210, 100).
    return {view.area.x + stageX * scale, view.area.y + stageY * scale};
}

void GameDriver::tapStage(double stageX, double stageY, int finger) {
    const sim::Spot spot = toScreen(stageX, stageY);
    tap(spot.x, spot.y, finger);
}

void GameDriver::tapTarget() {
    tapStage(TW::STAGE_WIDTH / 2.0, TW::WRANGLE_Y);
}

} // namespace game::testing
