#pragma once

#include "game/display/NiceText.h"
#include "game/util/GameImage.h"

namespace game {

class Wrangle;

/// A horizontal bar whose fill is cropped, not squeezed: a target's health, a boss's countdown or
/// an achievement's progress.
class Meter : public Sprite {
public:
    enum class Texts {
        None,
        Target,  ///< its name and level on the left and its health on the right
        Caption, ///< one in the middle, which the owner writes
    };

    Meter(const std::string& texture, Texts texts, bool animateRatio = false);

    /// Fills it for a new target.
    void init(const Wrangle& target);
    /// Changes the health. The bar follows in whole percent.
    void juice(double delta);

    double ratio() const { return mRatio; }
    void setRatio(double newRatio);

    std::shared_ptr<NiceText> textName;
    std::shared_ptr<NiceText> textHP;

private:
    void fitName();

    std::shared_ptr<GameImage> mImage;
    double nameTop = 0;
    double mRatio = 1;
    bool animateRatio;
    /// The health left, and at the start.
    double _n = 1;
    double _d = 1;
};

} // namespace game
