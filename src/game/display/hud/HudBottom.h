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
    using Rows = std::vector<std::shared_ptr<MarketItem>>;

    /// The strip above the header that holds the close tab.
    static constexpr double header_close_y_spacing = 22;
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

    /// Null when the current section has no such row.
    MarketItem* currentRow(std::string_view id) const;

    /// Empty until a tab is chosen.
    std::string currentSection;
    bool _is_down = true;
    ByName<std::shared_ptr<Btn>> btn_section;
    ByName<Rows> rows;
    std::shared_ptr<MarketHeader> header;
    std::shared_ptr<engine::ScrollContainer> container;
    std::shared_ptr<ParticleImage> whiteParticles;

private:
    void buildTabs();
    void buildPanel();
    const Rows& items() const;
    /// Lights that tab and dims the others.
    void lightTab(std::string_view section);
    void setListed(const std::shared_ptr<MarketItem>& row, bool listed);
    /// Fades the rows in or out by whether they are in view, so that the rest are not drawn.
    void optimizeContainer(bool force);

    /// The part that slides.
    std::shared_ptr<Sprite> hud_bottom;
};

} // namespace game
