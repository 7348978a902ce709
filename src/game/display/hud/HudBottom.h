#pragma once

#include "engine/ui/ScrollContainer.h"
#include "game/GameVars.h"
#include "game/Singleton.h"
#include "game/display/MarketItem.h"
#include "game/display/hud/MarketHeader.h"

#include <array>

namespace game {

class Btn;
class ParticleImage;

/// The market: four tabs along the bottom of the screen, and a panel that slides up with the rows
/// of the chosen one. The last section chosen stays current, and is refreshed, after it has closed.
class HudBottom : public Sprite, public Singleton<HudBottom> {
public:
    /// A section's rows by catalogue id.
    using Items = ByName<std::shared_ptr<MarketItem>>;
    /// Their ids by place in the list.
    using ItemsOrder = std::vector<std::string>;

    /// The strip above the header that holds the close tab.
    static constexpr double header_close_y_spacing = 22;
    static constexpr double header_bar_y_spacing = 35;
    /// In tab order.
    static const std::array<MarketSection, 4> sections;

    void init();

    /// Chooses a section and opens the panel.
    void toggleSelection(const std::string& section);
    void toggleContainer();
    /// Builds a section's rows anew.
    void initMarketItem(const std::string& section);
    /// Refreshes the current section's rows and the header.
    void updateItems();
    /// Has the rows of one section, or of all, work out anew what they offer.
    void forgetNextPurchases(std::string_view section = {});
    /// Put the header's caption beside its figure, and the balance's icon beside the balance.
    void realignHeaderLeft();
    void realignHeaderRight();

    /// Null when the current section has no such row.
    MarketItem* currentRow(std::string_view id) const;

    /// Empty until a tab is chosen.
    std::string currentSection;
    bool _is_down = true;
    /// Where the panel's top stands open and closed.
    double _up_y = 0;
    double _down_y = 0;
    /// Rows out of view are faded out.
    bool optimize_container = true;
    ByName<std::shared_ptr<Btn>> btn_section;

    Items _skill_item;
    Items _hero_item;
    Items _power_item;
    Items _special_item;
    ItemsOrder _skill_item_order;
    ItemsOrder _hero_item_order;
    ItemsOrder _power_item_order;
    ItemsOrder _special_item_order;
    /// Those of the current section; none until a tab is chosen.
    Items* items = nullptr;
    ItemsOrder* items_order = nullptr;
    std::shared_ptr<MarketHeader> header;
    std::shared_ptr<engine::ScrollContainer> container;
    std::shared_ptr<ParticleImage> whiteParticles;

private:
    void buildTabs();
    void buildPanel();
    /// The rows of a section in their order.
    std::pair<Items&, ItemsOrder&> sectionItems(std::string_view section);
    std::vector<std::shared_ptr<MarketItem>> currentRows() const;
    /// Lights that tab and dims the others.
    void lightTab(std::string_view section);
    void setListed(const std::shared_ptr<MarketItem>& row, bool listed);
    /// Fades the rows in or out by whether they are in view, so that the rest are not drawn.
    void optimizeContainer(bool force);

    /// The part that slides.
    std::shared_ptr<Sprite> hud_bottom;
};

} // namespace game
