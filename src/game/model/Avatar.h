#pragma once

#include "game/util/GameMovieClip.h"
#include "game/util/GameSprite.h"

#include <array>

namespace game {

/// The player's own fisher. It idles, and pulls at every tap, with two pulls and four swipes taken
/// in turn. It takes no touches.
class Avatar : public GameSprite {
public:
    /// The id is the prefix of its textures.
    explicit Avatar(const std::string& id);

    void showPulling();

    std::shared_ptr<GameMovieClip> waitingMC;
    std::array<std::shared_ptr<GameMovieClip>, 2> pullingMC;
    std::array<std::shared_ptr<GameMovieClip>, 4> swipeMC;
    /// Where the idle clip's centre rests.
    Point rest;
    /// Taps animate it only while this is set.
    bool ready = true;

private:
    void hidePulls();

    std::size_t pulls = 0;
};

} // namespace game
