#pragma once

#include "game/display/AlertPaper.h"
#include "game/display/NiceText.h"

namespace game {

class GameObject;

/// What the detail popups of the market's rows have in common: the entry's framed picture and its
/// name at the head of the paper. Each popup shows the values of the moment it opened, and is
/// disposed when it has closed.
class MarketItemDetail : public AlertPaper {
public:
    explicit MarketItemDetail(GameObject& asset);

    GameObject& asset;

protected:
    /// Adds the picture and the name.
    void addHead();

    std::shared_ptr<GameImage> img;
    std::shared_ptr<NiceText> name_text;
};

} // namespace game
