#pragma once

#include "game/util/GameMovieClip.h"
#include "game/util/GameSprite.h"

namespace game {

class GameObject;
class MarketItem;

/// A hired deckhand on screen, who waits, pulls and waits again for as long as the game root
/// lives. The statics are the deckhands' part in buying and in the market.
class Hero : public GameSprite {
public:
    explicit Hero(const GameObject& entry);

    static void sortLayers();
    /// The effect of a purchase: hires, or adds a level or an upgrade.
    static void purchase(const GameObject& entry, bool upgrade);

    /// Starts the wait for the next pull anew.
    void delayPull();
    /// Runs the animations at that percentage, 300 at least; 0 is their usual pace.
    void fps(double percent = 0);

    // The market's section (HeroSection.cpp)

    static void marketItem(MarketItem& row);
    static void updateItem(MarketItem& row);
    static void updateHeader();

    /// The picture and the colour of an upgrade, counted from 1. They run from red to green.
    static std::string badgePicture(const GameObject& entry, int upgrade);
    static Color badgeColor(int upgrade);

    const GameObject& asset;
    std::shared_ptr<GameMovieClip> waitingMC;
    std::shared_ptr<GameMovieClip> pullingMC;

private:
    void place(GameMovieClip& clip) const;
    void pull();

    engine::Animator::Id bobbing_tm = 0;
};

} // namespace game
