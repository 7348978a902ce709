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

constexpr double HEADER_HEIGHT = 35;
constexpr double TAB_HEIGHT = 40;
constexpr double ROW_FADE = 0.2;
constexpr std::string_view WHILE_SCROLLING = "HudBottom.optimizeContainer";

const MarketSection& sectionNamed(std::string_view name) {
    return *std::ranges::find(HudBottom::sections, name, &MarketSection::name);
}

double closedY() {
    return TW::STAGE_HEIGHT - HudBottom::header_close_y_spacing;
}

} // namespace

const std::array<MarketSection, 4> HudBottom::sections{{
    {"Skill", 0xEC6C39, "anchor", &Skill::marketItem, &Skill::updateItem, &Skill::updateHeader},
    {"Hero", 0x32ACEA, "hero", &Hero::marketItem, &Hero::updateItem, &Hero::updateHeader},
    {"Power", 0x714DCE, "mana-solo", &Power::marketItem, &Power::updateItem, &Power::updateHeader},
    {"Special", 0xE06CC6, "pearl", &Special::marketItem, &Special::updateItem,
     &Special::updateHeader},
}};

void HudBottom::init() {
    buildPanel();
    buildTabs();
    Power::reorder();
    for (const MarketSection& section : sections) {
        initMarketItem(section.name);
    }
    Sticker::checkStickers();
}

void HudBottom::buildTabs() {
    add<GameImage>("black", Rect{0, TW::STAGE_HEIGHT - 43.0, TW::STAGE_WIDTH, 43})->touchable =
        true;
    Rect place{0, TW::STAGE_HEIGHT - 41.0, TW::STAGE_WIDTH / 4.0, TAB_HEIGHT};
    for (const MarketSection& section : sections) {
        btn_section[section.name] = add<Btn>(
            place, "", Action(*this, [this, &section] { toggleSelection(section.name); }),
            BtnOptions{
                .from = section.color, .stroke_width = 4, .img = section.icon, .img_padding = 5});
        place.x += place.width;
    }
    lightTab({});
}

void HudBottom::buildPanel() {
    hud_bottom = add<Sprite>();
    hud_bottom->y = closedY();
    hud_bottom->visible = false;

    const auto background = hud_bottom->add<GameImage>("container-bg");
    background->setWidth(TW::STAGE_WIDTH);
    background->scaleY = background->scaleX;
    header = hud_bottom->add<MarketHeader>();
    // A touch on the header must not strike the target behind it.
    hud_bottom
        ->add<GameImage>("clear", Rect{0, header_close_y_spacing, TW::STAGE_WIDTH, HEADER_HEIGHT})
        ->touchable = true;

    const double top = header_close_y_spacing + HEADER_HEIGHT;
    container = hud_bottom->add<engine::ScrollContainer>(
        TW::STAGE_WIDTH, TW::STAGE_HEIGHT - top - TW::HUD_BOTTOM_Y - TAB_HEIGHT);
    container->y = top;
    whiteParticles = container->content().add<ParticleImage>("glow");
    container->scrollStarted.listen(
        {*this, [this] {
             TWUtils::delayIt(WHILE_SCROLLING, {*this, [this] { optimizeContainer(false); }}, 0.2,
                              {.repeat = 0, .kill = true});
         }});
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
    const bool changed = std::exchange(currentSection, section) != section;
    Sprite& list = container->content();
    list.removeChildren();
    for (const auto& row : items()) {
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
    optimizeContainer(true);
}

void HudBottom::toggleContainer() {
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
    hud_bottom->visible = true;
    tweens().cancelTweens(*hud_bottom);
    tweens().tween(*hud_bottom, 0.5,
                   {.y = opening ? TW::HUD_BOTTOM_Y : closedY(),
                    .ease = Ease::elasticOut(1, 0.5),
                    .onComplete = {*this, toggledContainer}});
}

void HudBottom::initMarketItem(const std::string& section) {
    Rows& built = rows[section];
    for (const auto& old : std::exchange(built, {})) {
        old->dispose();
    }
    for (GameObject* entry : Game::i().data.inOrder(section)) {
        built.push_back(std::make_shared<MarketItem>(*entry, sectionNamed(section)));
        built.back()->y = static_cast<double>(built.size() - 1) * MarketItem::PAPER_HEIGHT;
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
    for (const auto& row : items()) {
        row->refresh();
        const bool grey = row->btn->color() == MarketItem::BTN_GREY;
        const bool outOfReach = grey && row->_next->hire;
        setListed(row, !(outOfReach && pastNextHire));
        pastNextHire = grey ? outOfReach : pastNextHire;
    }
    sectionNamed(currentSection).updateHeader();
}

void HudBottom::forgetNextPurchases(std::string_view section) {
    for (const auto& [name, built] : rows) {
        for (const auto& row : built) {
            if (section.empty() || section == name) {
                row->_next.reset();
            }
        }
    }
}

MarketItem* HudBottom::currentRow(std::string_view id) const {
    const Rows& current = items();
    const auto found =
        std::ranges::find_if(current, [&](const auto& row) { return row->asset.id == id; });
    return found == current.end() ? nullptr : found->get();
}

const HudBottom::Rows& HudBottom::items() const {
    static const Rows none;
    const auto found = rows.find(currentSection);
    return found == rows.end() ? none : found->second;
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
    if (listed == (row->parent() != nullptr)) {
        return;
    }
    tweens().cancelTweens(*row);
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
    const double top = std::trunc(container->verticalScrollPosition());
    const double bottom = top + container->height();
    auto& last = Game::i().vars.HudBottom_last;
    if (!force && last && std::abs(bottom - *last) <= 5) {
        return;
    }
    last = bottom;
    for (const auto& row : items()) {
        const bool inView = row->y <= bottom + 10 && row->y + MarketItem::PAPER_HEIGHT >= top - 10;
        if (row->parent() != nullptr) {
            tweens().tween(*row, ROW_FADE, {.alpha = inView ? 1 : 0});
        }
    }
}

} // namespace game
