#pragma once

#include "game/display/NiceText.h"
#include "game/util/GameImage.h"

namespace game {

/// The line above the market's list: a figure with its caption on the left, and the balance that
/// the section spends on the right.
class MarketHeader : public Sprite {
public:
    MarketHeader();

    /// The caption is a template.
    void show(const std::string& caption, const std::string& figure, const std::string& balance,
              std::string_view icon);
    /// The caption 4 px right of the figure.
    void realignLeft();
    /// The balance's icon 4 px left of the balance, which moves left only when it would run off.
    void realignRight();

    std::shared_ptr<NiceText> headerLeftText;
    std::shared_ptr<NiceText> headerLeft2Text;
    std::shared_ptr<NiceText> headerRightText;
    std::shared_ptr<GameImage> headerRightIcon;
};

} // namespace game
