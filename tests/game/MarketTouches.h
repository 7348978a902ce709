#pragma once

#include "GameDriver.h"
#include "game/display/Btn.h"
#include "game/display/BtnBuy.h"
#include "game/display/MarketItem.h"
#include "game/display/MarketItemPowerDetail.h"
#include "game/display/NiceText.h"
#include "game/display/PrestigeDetail.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Skill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

/// The market as a player works it: through its tabs and buttons, with real touches.
class MarketTouches {
public:
    explicit MarketTouches(GameDriver& run) : run(run) {}

    /// Opens the panel on that section.
    void open(const std::string& section) const {
        HudBottom& market = HudBottom::i();
        if (market.currentSection == section && !market._is_down) {
            return;
        }
        tapCentre(*market.btn_section.at(section));
        run.advance(0.7);
        ASSERT_EQ(market.currentSection, section);
    }

    /// Slides the panel down, so that what is under it can be touched.
    void toggleClosed() const {
        if (!HudBottom::i()._is_down) {
            // The tab on the right of the panel's top edge.
            run.tapStage(TW::STAGE_WIDTH - 35, TW::HUD_BOTTOM_Y + 15);
            run.advance(0.7);
        }
        ASSERT_TRUE(HudBottom::i()._is_down);
    }

    /// The row of the open section; fails the test when there is none.
    MarketItem& row(const std::string& id) const {
        MarketItem* found = HudBottom::i().currentRow(id);
        if (found == nullptr) {
            ADD_FAILURE() << "no row " << id << " in " << HudBottom::i().currentSection;
            throw std::runtime_error("no row");
        }
        return *found;
    }

    /// Scrolls the row into view and taps its buy button, or its x10 (1) or x100 (2) button.
    void buy(const std::string& id, int button = 0) const {
        MarketItem& item = row(id);
        show(item);
        tapCentre(button == 0 ? *item.btn->face : *item.btnx.at(button - 1)->face);
    }

    /// Taps the row's picture, which opens a detail popup.
    void openDetail(const std::string& id) const {
        MarketItem& item = row(id);
        show(item);
        tapCentre(*item.img);
    }

    /// Lets the debounced refreshes run.
    void settle() const { run.advance(0.6); }

    /// Sets the gold, and lets the market see it.
    void giveGold(double gold) const {
        run.player().gold_balance = gold;
        HudBottom::i().updateItems();
    }

    void tapCentre(const DisplayObject& object) const {
        const Rect place = object.stageBounds();
        run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
    }

    /// Prestiges through the skill's row and the four taps of its popup.
    void prestigeByHand() const {
        open("Skill");
        buy(Skill::PRESTIGE);
        run.advance(0.6);
        const auto popups = run.game().alertLayer->childrenOf<PrestigeDetail>();
        ASSERT_EQ(popups.size(), 1U);
        const auto buttons = popups.front()->sub_container->childrenOf<Btn>();
        ASSERT_EQ(buttons.size(), 2U);
        for (int tap = 0; tap < 4; ++tap) {
            tapCentre(*buttons.back());
            run.frame();
        }
    }

    /// Salvages an owned power through its detail popup, with the four taps that it takes.
    void salvageByHand(const std::string& powerId) const {
        open("Power");
        openDetail(powerId);
        run.advance(0.6);
        const auto popups = run.game().alertLayer->childrenOf<MarketItemPowerDetail>();
        ASSERT_EQ(popups.size(), 1U);
        for (int tap = 0; tap < 4; ++tap) {
            tapCentre(*popups.front()->salvage_btn->face);
            run.frame();
        }
    }

    /// The texts of the toasts that are up or on their way.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& toast : run.game().alertLayer->childrenOf<NiceText>()) {
            texts.push_back(toast->getText());
        }
        return texts;
    }

private:
    void show(const MarketItem& item) const {
        engine::ScrollContainer& list = *HudBottom::i().container;
        list.setVerticalScrollPosition(std::min(item.y, list.maxVerticalScrollPosition()));
        list.validate();
        run.advance(0.3);
    }

    GameDriver& run;
};

} // namespace game::testing
