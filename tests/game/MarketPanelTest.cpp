/*
 * Works the market panel at the bottom of the screen with simulated touches and checks what the
 * player then sees: which rows are listed, which labels are up, where the texts stand and which
 * taps pass through to the target. The fixture starts a game and wraps it in MarketTouches, whose
 * calls tap and then advance the clock so that slides and delayed refreshes can finish. The checks
 * read the panel, the game and the player's record directly. A test that changes the gold must
 * therefore start the refresh itself, with giveGold or Sticker::checkStickers, before it looks.
 */
#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/display/BtnBuy.h"
#include "game/display/Sticker.h"
#include "game/model/Wrangle.h"
#include "game/util/Language.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class MarketPanelTest : public ::testing::Test {
protected:
    MarketPanelTest() { run.start(); }

    /// The rows of the open section that are in its list, by id.
    std::vector<std::string> listed() const {
        // Reads the children of the scrolling content and not the panel's maps of rows, since a
        // row can be built without being in the list. The ids come in the order of the children,
        // on which the checks of front() and back() rest.
        std::vector<std::string> ids;
        for (const auto& row : HudBottom::i().container->content().childrenOf<MarketItem>()) {
            ids.push_back(row->asset.id);
        }
        return ids;
    }

    // The label sets belong to the game and not to the rows, so these two can be asked while the
    // panel is closed.
    static bool labelled(std::string_view id) { return Game::i().vars.sticker.contains(id); }
    static bool tabLabelled(std::string_view group) {
        return Game::i().vars.sticker_HudBottom.contains(group);
    }

    // Declared before market, which keeps a reference to it, so the driver is built first and
    // destroyed last.
    GameDriver run;
    MarketTouches market{run};
};

TEST_F(MarketPanelTest, OnlyTheNextDeckhandToHireShowsOfThoseOutOfReach) {
    market.open("Hero");
    std::vector<std::string> ids = listed();
    ASSERT_EQ(ids.size(), 1U) << "a new player sees the first deckhand alone";
    EXPECT_EQ(ids.front(), "pip_he");

    // Enough for the first deckhand, who costs 21. giveGold also updates the rows, so the button
    // knows of the gold before it is tapped.
    market.giveGold(25);
    market.buy("pip_he");
    // buy ends with the tap. The list gains its next row in a delayed refresh, so reading it
    // without this wait could still give one id.
    market.settle();
    ids = listed();
    ASSERT_EQ(ids.size(), 2U);
    EXPECT_EQ(ids.back(), "cook_he") << "the next one comes when the first is hired";
}

TEST_F(MarketPanelTest, NewLabelsFollowTheGoldAndLeaveWithTheHire) {
    // Two specials carry a label from the start, whatever the gold. One of them is checked again
    // at the end, to show that the hire takes away only the deckhand's label.
    EXPECT_TRUE(labelled("pearl2_sp"));
    EXPECT_TRUE(labelled("pearl5_sp"));
    EXPECT_FALSE(labelled("pip_he"));
    EXPECT_FALSE(tabLabelled("Hero"));

    // The balance is set directly and not through giveGold, so that the call of checkStickers
    // alone accounts for the new label.
    run.player().gold_balance = 25;
    Sticker::checkStickers();
    EXPECT_TRUE(labelled("pip_he"));
    EXPECT_TRUE(tabLabelled("Hero")) << "the tab shows it with the panel closed";
    EXPECT_FALSE(labelled("7_sk"));

    // A price equal to the balance neither makes nor takes a label; one above it takes it.
    run.player().gold_balance = 21;
    Sticker::checkStickers();
    EXPECT_TRUE(labelled("pip_he"));
    // 5 is below the price of 21, so the label goes, and the tab's label with it.
    run.player().gold_balance = 5;
    Sticker::checkStickers();
    EXPECT_FALSE(labelled("pip_he"));
    EXPECT_FALSE(tabLabelled("Hero"));

    // Brings the label back before the hire. Without this the last check on pip_he would pass even
    // if hiring left labels alone, and there would be no gold to hire with.
    run.player().gold_balance = 25;
    Sticker::checkStickers();
    market.open("Hero");
    market.buy("pip_he");
    market.settle();
    Sticker::checkStickers();
    EXPECT_FALSE(labelled("pip_he")) << "hired";
    EXPECT_TRUE(labelled("pearl2_sp"));
}

TEST_F(MarketPanelTest, ThePanelsBackgroundHeaderAndStripLetATapStrikeTheTarget) {
    run.advance(1);
    HudBottom& panel = HudBottom::i();
    // The stage height at which the top of the open panel rests. The spots in the header and the
    // list are measured down from it, those near the tabs up from the bottom of the stage.
    const double top = panel._up_y;
    struct Spot {
        const char* what;
        double x;
        double y;
        bool open;
        bool strikes;
    };
    for (const auto& [what, x, y, open, strikes] : {
             Spot{"the header's figure", 60, top + 40, true, true},
             Spot{"the header's balance", TW::STAGE_WIDTH - 90, top + 40, true, true},
             Spot{"the background above the header", 100, top + 5, true, true},
             Spot{"the strip above the tabs", 100, TW::STAGE_HEIGHT - 42.5, false, true},
             Spot{"the list", 100, top + 100, true, false},
             Spot{"a tab", 100, TW::STAGE_HEIGHT - 20.0, false, false},
         }) {
        // Both calls do nothing when the panel is already as wanted, so the panel moves only
        // between spots that differ: it closes for the strip, opens again for the list and closes
        // for the tab.
        if (open) {
            market.open("Skill");
        } else {
            market.toggleClosed();
        }
        // A target that is not ready might keep its health whatever the tap did, and the spots
        // that must not strike would then pass without proving anything.
        ASSERT_TRUE(run.game().wrangle->ready);
        // Read afresh for each spot, because earlier taps have already hurt the target.
        const double health = run.game().wrangle->hp;
        run.tapStage(x, y);
        EXPECT_EQ(run.game().wrangle->hp < health, strikes) << what;
        // The last spot is a tab, whose tap can set the panel moving. This is the time that
        // MarketTouches also gives a slide.
        run.advance(0.7);
    }
    // The close tab on the header's right still closes.
    market.open("Skill");
    // Needs no check here, since toggleClosed itself asserts that the panel is down.
    market.toggleClosed();
}

TEST_F(MarketPanelTest, TheHeaderKeepsItsPlacesAndOnlyABalanceTooLongForThemMoves) {
    const MarketHeader& header = *HudBottom::i().header;
    struct Case {
        double gold;
        bool inPlace;
    };
    // The longest would lose its last digit past the screen's edge.
    for (const auto& [gold, inPlace] :
         {Case{7, true}, Case{987.65e96, true}, Case{987.65e300, false}}) {
        // From the second amount on, open finds the section already open and returns at once, so
        // the update inside giveGold is what brings the header up to date.
        market.giveGold(gold);
        market.open("Hero");
        EXPECT_EQ(header.headerLeftText->x, 40);
        EXPECT_EQ(header.headerLeftText->y, 31);
        EXPECT_EQ(header.headerLeft2Text->y, 27);
        // The caption stands at the top of its box of 230 by 22.
        const engine::TextView& caption = header.headerLeft2Text->getTextField();
        EXPECT_EQ(caption.boxHeight, 22);
        EXPECT_EQ(caption.textBounds().y, 0);
        EXPECT_EQ(header.headerRightText->y, 31);
        const NiceText& balance = *header.headerRightText;
        if (inPlace) {
            // The usual place leaves 100 px between the left edge of the balance and the edge of
            // the stage.
            EXPECT_EQ(balance.x, TW::STAGE_WIDTH - 100) << balance.getText();
        } else {
            // A text wider than those 100 px moves left until its end meets the edge of the stage.
            // The width is rounded up to keep x whole: a text of 104.3 px stands at STAGE_WIDTH -
            // 105.
            EXPECT_GT(balance.textWidth(), 100) << balance.getText();
            EXPECT_EQ(balance.x + std::ceil(balance.textWidth()), TW::STAGE_WIDTH);
        }
        // The icon follows the balance wherever it stands, with a gap of 4 px. With the balance at
        // STAGE_WIDTH - 105, an icon 20 px wide stands at STAGE_WIDTH - 129.
        EXPECT_EQ(header.headerRightIcon->x,
                  std::round(balance.x - header.headerRightIcon->width() - 4));
    }
}

// The tap raises its damage, not the crew's reels per second, and says so in every language.
TEST_F(MarketPanelTest, TheTapsLevelUpOffersDamage) {
    market.open("Skill");
    for (const auto& [language, damage] : {std::pair{"en", "DMG"}, {"de", "SCH"}}) {
        Language::updatedLanguage(*Game::getAsset(std::string(language) + "_la"));
        // Taps a tab only if the change of language has left the panel closed or on another
        // section. The wait after it lets the captions be written anew.
        market.open("Skill");
        market.settle();
        const std::string caption = market.row(Skill::TAP).btn->caption->getText();
        // The space before the word makes sure that it stands apart from the number in front of
        // it.
        EXPECT_NE(caption.find(std::string(" ") + damage), std::string::npos) << caption;
        EXPECT_EQ(caption.find("RPS"), std::string::npos) << caption;
    }
}

TEST_F(MarketPanelTest, AnotherSectionStartsAtTheTopAndTheSameOneKeepsItsPlace) {
    market.open("Power");
    market.open("Special");
    auto& list = *HudBottom::i().container;
    list.setVerticalScrollPosition(60);
    // Taps the tab itself, because market.open returns without a touch when the section is already
    // open, and the test would then show nothing about tapping the same tab again.
    market.tapCentre(*HudBottom::i().btn_section.at("Special"));
    run.advance(0.7);
    EXPECT_EQ(list.verticalScrollPosition(), 60);
    market.open("Skill");
    EXPECT_EQ(list.verticalScrollPosition(), 0);
}

// While the list scrolls, rows that come into view fade in and those that leave it fade out; moves
// of a few pixels wait for the pass at the end of the scroll.
TEST_F(MarketPanelTest, RowsFadeByViewWhileTheListScrolls) {
    market.open("Skill");
    engine::ScrollContainer& list = *HudBottom::i().container;
    const auto rows = list.content().childrenOf<MarketItem>();
    ASSERT_GE(rows.size(), 6U);
    // In view, widened by 10 px each way, is a row whose top or bottom edge lies in it.
    const auto shown = [&](double position) {
        const double top = position - 10;
        const double bottom = position + list.height() + 10;
        std::string alphas;
        std::string wanted;
        // One character for each row: 1 for opaque, 0 for invisible and ~ for anything between,
        // which never matches. With a list 300 px high at position 0 the view runs from -10 to
        // 310, so a row whose top is at 305 counts as shown and one at 315 does not.
        for (const auto& row : rows) {
            const double rowBottom = row->y + MarketItem::PAPER_HEIGHT;
            const bool inView =
                (row->y >= top && row->y <= bottom) || (rowBottom >= top && rowBottom <= bottom);
            wanted += inView ? '1' : '0';
            alphas += row->alpha == 1 ? '1' : (row->alpha == 0 ? '0' : '~');
        }
        EXPECT_EQ(alphas, wanted) << "at " << position;
        return alphas;
    };
    EXPECT_EQ(shown(0).find('1'), 0U);

    // Scrolled to where the sixth row's top lies 10 px below the view, less four pixels.
    const double reached = rows[5]->y - list.height() - 10;
    ASSERT_LE(reached, list.maxVerticalScrollPosition());
    ASSERT_GT(reached - 4, MarketItem::PAPER_HEIGHT + 10) << "the first row must leave the view";
    const Rect place = list.stageBounds();
    const double x = place.x + place.width / 2;
    double fingerY = place.bottom() - 10;
    const auto moveTo = [&](double position) {
        // The list follows the finger, so the finger goes up by as much as the position is to
        // grow. The distance is taken from where the list really is, which also allows for
        // whatever the first 20 px did.
        fingerY -= position - list.verticalScrollPosition();
        const sim::Spot spot = run.toScreen(x, fingerY);
        run.touchMove(spot.x, spot.y);
        // Long enough for the fades to finish, since shown accepts no row that is half faded.
        run.advance(0.5);
        ASSERT_EQ(list.verticalScrollPosition(), position);
    };
    const sim::Spot start = run.toScreen(x, fingerY);
    run.touchDown(start.x, start.y);
    // Past the distance that tells a drag from a tap.
    fingerY -= 20;
    run.touchMove(start.x, run.toScreen(x, fingerY).y);
    // The drag has to be taken up in a frame of its own before moveTo reads the list's position.
    run.frame();
    moveTo(reached - 4);
    EXPECT_EQ(shown(reached - 4).substr(0, 1), "0") << "with the finger still down";
    moveTo(reached);
    EXPECT_EQ(rows[5]->alpha, 0) << "four pixels on, the pass waits";

    const sim::Spot end = run.toScreen(x, fingerY);
    run.touchUp(end.x, end.y);
    run.advance(1);
    // Lifting the finger must not carry the list further, or the sixth row could come into view by
    // the movement and not by the pass at the end.
    ASSERT_EQ(list.verticalScrollPosition(), reached);
    // The returned text is not needed here, as the comparison inside shown is the check.
    shown(reached);
    EXPECT_EQ(rows[5]->alpha, 1) << "the scroll has ended";
}

// Where each kind of buy button puts its price, its currency and its caption.
TEST_F(MarketPanelTest, EveryBuyButtonHasItsPartsInTheirPlaces) {
    // Before any tab is chosen, the rows are as they were built.
    const MarketItem& fresh = *HudBottom::i()._hero_item.at("pip_he");
    const PriceButton& buy = *fresh.btn;
    EXPECT_EQ(buy.btnCostText->getText(), "N/A");
    EXPECT_EQ(buy.goldThumb->y, 3);
    EXPECT_EQ(buy.goldThumb->x, std::round(-buy.goldThumb->width() - 2));
    EXPECT_EQ(buy.caption->y, buy.btnCostText->textHeight()) << "just below the price";
    ASSERT_EQ(fresh.btnx.size(), 2U);
    EXPECT_EQ(fresh.btnx[0]->caption->getText(), "x10");
    EXPECT_EQ(fresh.btnx[1]->caption->getText(), "x100");
    EXPECT_EQ(fresh.btnx[1]->btnCostText->getText(), "0");

    market.open("Special");
    const MarketItem& video = market.row("ad_sp");
    EXPECT_FALSE(video.btn->caption->visible);
    ASSERT_TRUE(video.btnLabel);
    EXPECT_EQ(video.btnLabel->getText(), "Watch Ad");
    EXPECT_EQ(video.btnLabel->designedFontSize(), 18);

    // Built on its own with an action that does nothing, as only its layout is looked at.
    const auto salvage = run.game().alertLayer->add<BtnBuy>(*Game::getAsset("pip_he"),
                                                            Action{run.game(), [] {}}, "Buy");
    EXPECT_EQ(salvage->goldThumb->y, 1);
    EXPECT_EQ(salvage->btnCostText->y, -1);

    struct Place {
        const char* what;
        const NiceText& text;
        Point at;
        std::optional<double> width;
        std::optional<double> height;
    };
    // An empty width or height means that the text must have no box in that direction. The row's
    // caption is given its own y, because that was already compared with the height of the price
    // above.
    const Place places[] = {
        {"row's price", *buy.btnCostText, {0, 0}, {}, {}},
        {"row's caption", *buy.caption, {1, buy.caption->y}, 117, 35},
        {"x10", *fresh.btnx[0]->caption, {0, 15}, 78, {}},
        {"x10's cost", *fresh.btnx[0]->btnCostText, {0, 0}, {}, {}},
        {"special's label", *video.btnLabel, {-2, 15}, 121, 55 - 17},
        {"buy button's caption", *salvage->btnText, {-1, 15}, 119, 35},
    };
    for (const Place& place : places) {
        // The cast only serves to call getTextField through a const reference. Nothing is changed
        // through it.
        const engine::TextView& field = const_cast<NiceText&>(place.text).getTextField();
        EXPECT_EQ(place.text.x, place.at.x) << place.what;
        EXPECT_EQ(place.text.y, place.at.y) << place.what;
        EXPECT_EQ(field.boxWidth, place.width) << place.what;
        EXPECT_EQ(field.boxHeight, place.height) << place.what;
        EXPECT_EQ(field.leading, 0) << place.what;
    }
}

TEST_F(MarketPanelTest, ARowsNameStandsAtItsPlaceWithoutABoxAtItsDesignedSize) {
    for (const auto& [section, id] : {std::pair{"Skill", "1_sk"},
                                      {"Hero", "pip_he"},
                                      {"Power", "0_po"},
                                      {"Special", "pearl1_sp"}}) {
        // The section has to be open first, because market.row searches only the open one and
        // throws when the id is not there.
        market.open(section);
        const NiceText& name = *market.row(id).marketItemName;
        const engine::TextView& field = const_cast<NiceText&>(name).getTextField();
        EXPECT_EQ(name.x, 85) << id;
        EXPECT_EQ(name.y, 10) << id;
        EXPECT_EQ(field.boxWidth, std::nullopt) << id;
        EXPECT_EQ(field.boxHeight, std::nullopt) << id;
        EXPECT_EQ(name.fontSize(), 14) << id;
    }
}

} // namespace
} // namespace game::testing
