#pragma once

#include "game/display/NiceText.h"
#include "game/util/GameImage.h"

namespace game {

class GameObject;

/// One of the seven small squares on a deckhand's row. It shows its upgrade once that is bought,
/// the level that unlocks it while it is the next, and nothing before.
class UpgradeBadge : public Sprite {
public:
    /// The upgrade is counted from 1.
    UpgradeBadge(const GameObject& deckhand, int upgrade);

    void update(int upgradesBought);

private:
    int upgrade;
    std::shared_ptr<GameImage> frame;
    std::shared_ptr<GameImage> rim;
    std::shared_ptr<GameImage> picture;
    std::shared_ptr<NiceText> upgradeUnlockText;
};

} // namespace game
