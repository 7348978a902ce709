#pragma once

#include "game/display/Btn.h"
#include "game/display/Meter.h"

namespace game {

class GameObject;

/// A row of the achievements popup: the achievement's icon with the tier in progress, its
/// description, a gauge of the progress towards that tier and a button that hands it in. It lives
/// as long as the popup.
class AchievementItem : public Sprite {
public:
    explicit AchievementItem(GameObject& asset);

    /// Brings the tier, the gauge, the description and the button up to date.
    void update();
    /// The hand-in button's callback.
    static void onClickedBtn(AchievementItem& row);

    GameObject& asset;
    std::shared_ptr<GameImage> img;
    std::shared_ptr<NiceText> img_text;
    std::shared_ptr<NiceText> header_text;
    std::shared_ptr<Meter> meter;
    std::shared_ptr<Btn> btn;
};

} // namespace game
