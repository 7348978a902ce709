#pragma once

#include "game/display/Palette.h"
#include "game/display/PriceButton.h"
#include "game/model/GameObject.h"

namespace game {

class MarketItem;

/// What each section of the market adds to its rows and to the header.
struct MarketSection {
    /// Also its catalogue group.
    const char* name;
    Color color;
    /// Its tab's stroke, which the tab keeps without drawing.
    Color stroke_color;
    const char* icon;
    /// Once, when a row is built.
    void (*marketItem)(MarketItem&);
    /// At every refresh: for each row, and then once.
    void (*updateItem)(MarketItem&);
    void (*updateHeader)();
};

/// One row of the market: an entry's picture and name, its section's lines, and a buy button that
/// acts on release. Deckhands and the tap also get two buttons that buy many levels, which show
/// while the player keeps buying.
class MarketItem : public Sprite {
public:
    static constexpr double PAPER_HEIGHT = 78;
    /// Where the lines under the name begin.
    static constexpr Point DETAILS{85, 25};

    static constexpr auto BTN_BLUE = PriceButton::Color::Blue;
    /// Buys the deckhand's next upgrade.
    static constexpr auto BTN_GOLD = PriceButton::Color::Gold;
    static constexpr auto BTN_GREY = PriceButton::Color::Grey;

    MarketItem(GameObject& asset, const MarketSection& section);

    /// Null while the entry is not owned.
    const GameObject* player_obj() const { return asset.obj(); }

    /// Brings the colour, the price and every text up to date.
    void refresh();

    // For the section to decorate it with.

    std::shared_ptr<NiceText> addLine(Point place, const std::string& text, TextOptions options);
    NiceText& addLevelLine(Point place);
    void addDescription(Point place, TextOptions options);
    void openDetailOnTap();

    GameObject& asset;
    /// Kept until a purchase changes it.
    std::optional<NextPurchase> _next;

    std::shared_ptr<GameImage> img;
    std::shared_ptr<NiceText> marketItemName;
    std::shared_ptr<Sprite> bottomSpriteContainer;
    std::shared_ptr<PriceButton> btn;
    /// Up to 10 levels, and up to 100.
    std::vector<std::shared_ptr<PriceButton>> btnx;
    /// What a tap on each of them buys: the levels that it last offered.
    std::vector<int> btnx_levels;

    // Null unless the section adds them.
    std::shared_ptr<NiceText> marketItemLvDynamic;
    std::shared_ptr<NiceText> marketItemRPSDynamic;
    std::shared_ptr<NiceText> marketItemDMG;
    /// A special's large label, in place of the caption.
    std::shared_ptr<NiceText> btnLabel;

private:
    void refreshButton(const NextPurchase& next);
    void refreshFigures();
    void updateBtnxs();
    /// Offers the multi-buy buttons after a quick repeated purchase, for 3 s from the last one.
    void showBtnx();
    void hideBtnx();

    void onButtonTouch(PriceButton& button, TouchEvent& event, int mostLevels);
    void buyFrom(const PriceButton& button, int mostLevels);
    void onGeneralClick(TouchEvent& event);

    const MarketSection& section;
    /// How far the list was scrolled when the picture was touched.
    double container_position = 0;
};

} // namespace game
