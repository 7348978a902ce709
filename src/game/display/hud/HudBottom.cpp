/*
 * Runs the sliding market panel and its tabs. init() sets the two resting heights first, because
 * buildPanel() uses both, then makes the panel, the tabs, the rows and the labels. Choosing a tab
 * points items and items_order at that section's own map and id list, refills the scroll list from
 * them and opens the panel if it is down. updateItems() then decides which rows are listed, and
 * optimizeContainer() fades the listed ones by scroll position.
 */
#include "game/display/hud/HudBottom.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Btn.h"
#include "game/display/ParticleImage.h"
#include "game/display/Sticker.h"
#include "game/model/Hero.h"
#include "game/model/Power.h"
#include "game/model/Skill.h"
#include "game/model/Special.h"
#include "game/util/TWUtils.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

constexpr double TAB_HEIGHT = 40;
constexpr double ROW_FADE = 0.2;
constexpr std::string_view WHILE_SCROLLING = "HudBottom.optimizeContainer";

// The name has to be one of those in the table, as the search result is dereferenced directly.
const MarketSection& sectionNamed(std::string_view name) {
    return *std::ranges::find(HudBottom::sections, name, &MarketSection::name);
}

} // namespace

// The tab actions hold references to these entries, which therefore have to outlive the tabs; a
// static table does.
const std::array<MarketSection, 4> HudBottom::sections{{
    {"Skill", 0xEC6C39, 0xD1552C, "anchor", &Skill::marketItem, &Skill::updateItem,
     &Skill::updateHeader},
    {"Hero", 0x32ACEA, 0x1D94C7, "hero", &Hero::marketItem, &Hero::updateItem, &Hero::updateHeader},
    {"Power", 0x714DCE, 0x573F96, "mana-solo", &Power::marketItem, &Power::updateItem,
     &Power::updateHeader},
    {"Special", 0xE06CC6, 0xD056AF, "pearl", &Special::marketItem, &Special::updateItem,
     &Special::updateHeader},
}};

void HudBottom::init() {
    _up_y = TW::HUD_BOTTOM_Y;
    _down_y = TW::STAGE_HEIGHT - header_close_y_spacing;
    buildPanel();
    buildTabs();
    Power::reorder();
    for (const MarketSection& section : sections) {
        initMarketItem(section.name);
    }
    Sticker::checkStickers();
}

void HudBottom::buildTabs() {
    add<GameImage>("black", Rect{0, TW::STAGE_HEIGHT - 43.0, TW::STAGE_WIDTH, 43});
    Rect place{0, TW::STAGE_HEIGHT - 41.0, TW::STAGE_WIDTH / 4.0, TAB_HEIGHT};
    for (const MarketSection& section : sections) {
        btn_section[section.name] = add<Btn>(
            place, "", Action(*this, [this, &section] { toggleSelection(section.name); }),
            BtnOptions{
                .from = section.color, .stroke_width = 4, .img = section.icon, .img_padding = 5});
        place.x += place.width;
    }
    // An empty name matches no tab, so this dims them all.
    lightTab({});
}

void HudBottom::buildPanel() {
    hud_bottom = add<Sprite>();
    hud_bottom->y = _down_y;
    hud_bottom->visible = false;

    const auto background = hud_bottom->add<GameImage>("container-bg");
    background->setWidth(TW::STAGE_WIDTH);
    background->scaleY = background->scaleX;
    header = hud_bottom->add<MarketHeader>();

    const double top = header_close_y_spacing + header_bar_y_spacing;
    // The height makes the list end where the tabs' height begins: with the panel at _up_y, top,
    // list and _up_y add up to the stage height less 40.
    container = hud_bottom->add<engine::ScrollContainer>(TW::STAGE_WIDTH, TW::STAGE_HEIGHT - top -
                                                                              _up_y - TAB_HEIGHT);
    container->y = top;
    // This image shares the list with the rows and stays its last child, which gives setListed() a
    // fixed point to insert before.
    whiteParticles = container->content().add<ParticleImage>("glow");
    container->scrollStarted.listen(
        {*this, [this] {
             TWUtils::delayIt(WHILE_SCROLLING, {*this, [this] { optimizeContainer(false); }}, 0.2,
                              {.repeat = 0, .kill = true});
         }});
    // The forced pass settles the rows on the final position even if the last move was too small
    // for the unforced one. After it the named delayed call is removed, so no passes run while the
    // list is at rest.
    container->scrollCompleted.listen({*this, [this] {
                                           optimizeContainer(true);
                                           TWUtils::removeDelayed(WHILE_SCROLLING);
                                       }});

    const auto closeSpot =
        hud_bottom->add<GameImage>("clear", Rect{TW::STAGE_WIDTH - 70, 0, 70, 50});
    closeSpot->touchable = true;
    closeSpot->touched.listen({*this, [this](TouchEvent& event) {
                                   if (event.began() != nullptr) {
                                       toggleContainer();
                                   }
                               }});
}

void HudBottom::toggleSelection(const std::string& section) {
    lightTab(section);
    // The old name is swapped out to see whether the section really changed. Choosing the same one
    // again keeps the scroll position.
    const bool changed = std::exchange(currentSection, section) != section;
    auto [rows, order] = sectionItems(section);
    items = &rows;
    items_order = &order;
    Sprite& list = container->content();
    // The rows live on in the section maps, so taking them off the list does not destroy them.
    list.removeChildren();
    for (const auto& row : currentRows()) {
        list.addChild(row);
    }
    list.addChild(whiteParticles);
    updateItems();

    if (changed) {
        container->setVerticalScrollPosition(0);
    }
    container->validate();
    if (_is_down) {
        toggleContainer();
    }
    // Forced, because the scroll position may equal that of the last pass though the rows are
    // different ones. It also brings back rows whose alpha setListed() had left at 0.
    optimizeContainer(true);
}

void HudBottom::toggleContainer() {
    // The direction is fixed here, and _is_down changes only when the slide completes. Until then
    // the panel still counts as being where it started.
    const bool opening = _is_down;
    const auto toggledContainer = [this, opening] {
        _is_down = !opening;
        hud_bottom->visible = opening;
        if (opening) {
            updateItems();
        } else {
            lightTab({});
        }
    };
    // The panel has to be visible during the slide both ways; after closing, the callback hides
    // it.
    hud_bottom->visible = true;
    tweens().cancelTweens(*hud_bottom);
    tweens().tween(*hud_bottom, 0.5,
                   {.y = opening ? _up_y : _down_y,
                    .ease = Ease::elasticOut(1, 0.5),
                    .onComplete = {*this, toggledContainer}});
}

void HudBottom::initMarketItem(const std::string& section) {
    auto [rows, order] = sectionItems(section);
    // The map is emptied but stays the same object, so items, if it points here, remains valid
    // while the rows are replaced.
    for (const auto& [id, old] : std::exchange(rows, {})) {
        old->dispose();
    }
    order.clear();
    for (GameObject* entry : Game::i().data.inOrder(section)) {
        auto row = std::make_shared<MarketItem>(*entry, sectionNamed(section));
        // The order's size before the id is added is the row's place, so the third row stands at 2
        // times the paper height.
        row->y = static_cast<double>(order.size()) * MarketItem::PAPER_HEIGHT;
        order.push_back(entry->id);
        rows[entry->id] = std::move(row);
    }
    if (section == currentSection) {
        toggleSelection(section);
    }
}

void HudBottom::updateItems() {
    if (currentSection.empty()) {
        return;
    }
    // Of a run of deckhands who are out of reach, only the first shows.
    bool pastNextHire = false;
    // Take a buyable row, two grey hires, a grey row that is no hire, and another grey hire. The
    // first hire shows and the second is hidden; the grey row that is no hire ends the run, so the
    // last hire shows again. A row that is not grey leaves the flag as it was.
    for (const auto& row : currentRows()) {
        // The refresh comes first, because the button's colour and _next are read from the row
        // right after it, and forgetNextPurchases() may have emptied _next.
        row->refresh();
        const bool grey = row->btn->color() == MarketItem::BTN_GREY;
        const bool outOfReach = grey && row->_next->hire;
        setListed(row, !(outOfReach && pastNextHire));
        pastNextHire = grey ? outOfReach : pastNextHire;
    }
    sectionNamed(currentSection).updateHeader();
}

void HudBottom::forgetNextPurchases(std::string_view section) {
    for (const MarketSection& each : sections) {
        if (section.empty() || section == each.name) {
            for (const auto& [id, row] : sectionItems(each.name).first) {
                row->_next.reset();
            }
        }
    }
}

void HudBottom::realignHeaderLeft() {
    header->realignLeft();
}

void HudBottom::realignHeaderRight() {
    header->realignRight();
}

MarketItem* HudBottom::currentRow(std::string_view id) const {
    if (items == nullptr) {
        return nullptr;
    }
    const auto found = items->find(id);
    return found == items->end() ? nullptr : found->second.get();
}

std::pair<HudBottom::Items&, HudBottom::ItemsOrder&>
HudBottom::sectionItems(std::string_view section) {
    if (section == "Hero") {
        return {_hero_item, _hero_item_order};
    }
    if (section == "Power") {
        return {_power_item, _power_item_order};
    }
    if (section == "Special") {
        return {_special_item, _special_item_order};
    }
    // Any other name, the empty one included, gets the skill lists.
    return {_skill_item, _skill_item_order};
}

std::vector<std::shared_ptr<MarketItem>> HudBottom::currentRows() const {
    std::vector<std::shared_ptr<MarketItem>> rows;
    if (items != nullptr && items_order != nullptr) {
        for (const std::string& id : *items_order) {
            // at() relies on the map and the id list holding the same ids, which initMarketItem()
            // keeps so by filling both together.
            rows.push_back(items->at(id));
        }
    }
    return rows;
}

void HudBottom::lightTab(std::string_view section) {
    for (const auto& [name, tab] : btn_section) {
        const bool lit = name == section;
        tab->filter =
            lit ? std::nullopt : std::optional(Game::cachedFilter(Game::Filter::Inactive));
        tab->img->filter =
            lit ? std::nullopt : std::optional(Game::cachedFilter(Game::Filter::Hidden));
    }
}

void HudBottom::setListed(const std::shared_ptr<MarketItem>& row, bool listed) {
    // A row already in the right state is left alone, so a refresh does not restart its fade.
    if (listed == (row->parent() != nullptr)) {
        return;
    }
    tweens().cancelTweens(*row);
    // Zero lets a newly listed row fade in, and leaves a removed one ready to do so next time.
    row->alpha = 0;
    if (listed) {
        Sprite& list = container->content();
        list.addChildAt(row, list.indexOf(*whiteParticles));
        tweens().tween(*row, ROW_FADE, {.alpha = 1});
    } else {
        row->removeFromParent();
    }
}

void HudBottom::optimizeContainer(bool force) {
    if (!optimize_container) {
        return;
    }
    const double top = std::trunc(container->verticalScrollPosition());
    const double bottom = top + container->height();
    auto& last = Game::i().vars.HudBottom_last;
    // An unforced pass is skipped unless the view has moved by more than 5 since the last one:
    // after a pass at 400, 404 does nothing and 406 runs.
    if (!force && last && std::abs(bottom - *last) <= 5) {
        return;
    }
    last = bottom;
    for (const auto& row : currentRows()) {
        // The margin of 10 at both ends starts the fade of a row shortly before it scrolls into
        // view.
        const bool inView = row->y <= bottom + 10 && row->y + MarketItem::PAPER_HEIGHT >= top - 10;
        if (row->parent() != nullptr) {
            tweens().tween(*row, ROW_FADE, {.alpha = inView ? 1 : 0});
        }
    }
}

} // namespace game
