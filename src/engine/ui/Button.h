#pragma once

#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace engine {

/// A push button: a texture with a centred label. It shrinks while it is pressed, and is triggered
/// when the finger lifts on it or near it.
class Button : public Sprite {
public:
    Button(TexturePtr upState, std::string text, std::shared_ptr<const BitmapFont> font);

    TextField& label() { return *labelField; }

    Signal<> triggered;

    /// Its size at rest, also while it is pressed.
    Rect localBounds() const override { return area; }

protected:
    DisplayObject* hitContent(Point local) override;

private:
    void onTouch(TouchEvent& event);
    bool isNear(Point onStage) const;

    Rect area;
    std::shared_ptr<Sprite> face;
    std::shared_ptr<TextField> labelField;
};

} // namespace engine
