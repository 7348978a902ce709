#pragma once

#include "game/Game.h"
#include "game/TW.h"
#include "game/model/Player.h"
#include "support/Driver.h"

#include <functional>

namespace game::testing {

/// A phone with the game on it, and a player at it. The game is built from the shipped catalogue
/// and assets; its server is whatever the test puts on the simulated network.
class GameDriver : public sim::Driver {
public:
    explicit GameDriver(const sim::Device& device = {}, const BuildSettings& settings = {});

    /// Launches and waits until the game root is built and the preloader is gone.
    void start();
    /// Waits until a game root is running again, after a restart or a prestige.
    void waitForGame(double limitSeconds = 20);
    /// Changes the record, saves it, and starts the game again with it.
    void restartWith(const std::function<void(Player&)>& change);
    /// The same, with these skills owned at level 1.
    void restartOwning(std::initializer_list<const char*> skillIds);

    TW& app() const { return application<TW>(); }
    Game& game() const { return Game::i(); }
    Player& player() const { return Player::i(); }

    /// The stage's coordinates in the drawable's pixels.
    sim::Spot toScreen(double stageX, double stageY) const;
    /// A tap at a point of the stage.
    void tapStage(double stageX, double stageY, int finger = 0);
    /// Taps the target on the line.
    void tapTarget();
};

} // namespace game::testing
