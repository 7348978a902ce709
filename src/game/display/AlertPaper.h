#pragma once

#include "game/util/GameImage.h"
#include "game/util/GameSprite.h"

namespace game {

/// The base of every modal popup: a dark backdrop over the whole screen, and a sheet of paper that
/// slides up with the content and a close button. A tap on the backdrop or the close button
/// closes it. A popup is disposed when it has slid away, unless it is kept for the next opening.
class AlertPaper : public GameSprite {
public:
    /// The spacing unit of the content.
    static constexpr double inner_padding = 5;

    AlertPaper();

    /// Builds a popup of that kind, whose constructor fills and shows it.
    template <class Popup, class... Args>
    static std::shared_ptr<Popup> open(Args&&... args) {
        auto popup = std::make_shared<Popup>(std::forward<Args>(args)...);
        static_cast<AlertPaper&>(*popup).build();
        return popup;
    }

    /// Once the content is in place: fits the paper, shows the popup and adds it on top of the
    /// alert layer.
    void initComplete();
    void resizePaper();
    void slideUp();
    virtual void close();

    bool isOpen() const { return paper->touchable; }

    std::shared_ptr<GameImage> black_bg;
    std::shared_ptr<Sprite> container;
    std::shared_ptr<GameImage> paper;
    /// The content, in stage coordinates across and from the paper's top down.
    std::shared_ptr<GameSprite> sub_container;
    std::shared_ptr<GameImage> close_btn;

    double paper_y = 0;
    bool dispose_on_close = true;
    bool init_complete = false;

protected:
    /// Fills the popup; called once, right after it was made.
    virtual void build() {}

private:
    void closeComplete();
    void onCloseTouch(TouchEvent& event);
};

} // namespace game
