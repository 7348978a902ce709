#pragma once

#include "game/display/NiceText.h"
#include "game/util/GameImage.h"
#include "game/util/GameSprite.h"

namespace game {

struct BtnOptions {
    /// The tint of the face, and a hue shift or grey on top of it.
    Color from = 0xF74600;
    double hue = 0;
    bool bw = false;
    /// The inset of the label and the icon.
    double stroke_width = 2;
    double font_size = 18;
    std::string img;
    double img_padding = 0;
    TextId i18n_id;
    int wordWrapLines = 0;
};

/// The push button: a tinted face with a fitted label or an icon. It acts on touch-down.
class Btn : public GameSprite {
public:
    /// Without an action it takes no touches.
    Btn(const Rect& place, const std::string& label, Action func, const BtnOptions& opts = {});

    /// Greys it and makes it deaf, or undoes that.
    void disable(bool disabled = true);

    std::shared_ptr<GameImage> btn;
    /// Null when it has none.
    std::shared_ptr<NiceText> text;
    std::shared_ptr<GameImage> img;

private:
    void addIcon(const BtnOptions& opts);
    void onTouch(TouchEvent& event);
    void setPressed(bool down);

    Action func;
    bool pressed = false;
    bool is_disabled = false;
};

} // namespace game
