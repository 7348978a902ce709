/*
 * Builds the game's root scene from the catalogue and the player's record, and handles taps on it.
 * init() reads the catalogue first, then the player, then builds the layers, since the scene draws
 * on both. A tap on the stage shows a pooled ripple, damages the current wrangle and counts
 * towards the player's total. reinit() tears down the HUD singletons and this root and has Root
 * start the next one.
 */
#include "game/Game.h"

#include "base/Error.h"
#include "game/Root.h"
#include "game/TW.h"
#include "game/display/Btn.h"
#include "game/display/NiceText.h"
#include "game/display/ParticleImage.h"
#include "game/display/RateBoxAlertPaper.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudSettings.h"
#include "game/display/hud/HudStats.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Avatar.h"
#include "game/model/Boss.h"
#include "game/model/Hero.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Skill.h"
#include "game/util/Fixaction.h"
#include "game/util/GameSound.h"
#include "game/util/GooglePlayGameService.h"
#include "game/util/Language.h"
#include "game/util/Net.h"
#include "game/util/Payment.h"
#include "game/util/TWUtils.h"

#include <algorithm>

namespace game {

void Game::init() {
    // Nothing shows while the scene is built; the tween at the end fades it in.
    alpha = 0;
    if (!TWUtils::isDesktop()) {
        Payment::i().init();
    }
    // Throws when the catalogue is unplayable, and so before the player's record is loaded below.
    parseGameData();
    Language::parseI18n();
    Player::getUser();
    Fixaction::postGetUser();

    buildScene();

    GameSound::initBackgroundMusic();
    Player::i().determinePassiveGold();
    RateBoxAlertPaper::checkIfShouldRateAndPopup();
    if (TWUtils::isAndroid()) {
        GooglePlayGameService::i();
    }

    const bool prestiged = TW::vars().prestiged != 0;
    tweens().tween(*this, prestiged ? 10 : 0.3, {.alpha = 1});
    if (prestiged) {
        TWUtils::delayIt("prestige baby", {*this, &Skill::payPrestigeAward}, 3);
    }
}

void Game::reinit() {
    frameClock().purge();
    HudStats::i().dispose();
    HudBottom::i().dispose();
    HudTop::i().dispose();
    HudSettings::i().dispose();
    HudAchievements::i().dispose();

    // Disposing and restarting may drop the other references to this object, so this one keeps it
    // alive until the function returns.
    const auto self = shared_from_this();
    dispose();
    Player::i().unload();
    // After dispose, i() is the next root, which takes over the result of the last probe before it
    // starts.
    i().online = online;
    Root::i().restart();

    Player::i().rpsTotal(true);
    Player::i().dmgTotal(true);
}

// A text that no entry matches gives null without a report; just an id of another type is
// reported.
GameObject* Game::getAsset(const Value& id) {
    if (const std::string* text = id.text()) {
        return i().data.find(*text);
    }
    Net::report("Game::getAsset",
                base::Error("Not a catalogue id: " + id.toText(), base::Error::Kind::Type));
    return nullptr;
}

// Computed on each call. The amount counts for Hue alone; the other kinds have fixed values.
engine::ColorMatrix Game::cachedFilter(Filter kind, double amount) {
    const engine::ColorMatrix plain;
    switch (kind) {
    case Filter::Bw:
        return plain.withSaturation(-1);
    case Filter::Hue:
        return plain.withHue(amount);
    case Filter::Hidden:
        return plain.withSaturation(-1).withContrast(-0.9).withBrightness(-0.5);
    case Filter::Inactive:
        break;
    }
    return plain.withSaturation(-0.1).withContrast(-0.1);
}

void Game::parseGameData() {
    // An error while reading sets the flag instead of stopping the start. Entries read before it
    // stay, and the checks below decide whether they are enough.
    vars.catalogue_broken = !Net::guard("Game::parseGameData", [this] {
        const pugi::xml_document* document = Root::assets().getXml("game_data");
        if (document == nullptr) {
            throw base::Error("game_data.xml cannot be read", base::Error::Kind::Io);
        }
        data.read(*document);
    });
    // A file that ends early may still be well formed. Without a group that the game reads, the
    // record would be saved with what the missing entries give it, such as a smaller deckhand
    // rate that the next start pays the time away by.
    static constexpr const char* GROUPS[] = {"Langs",
                                             "LangFormat",
                                             "Fish",
                                             "Rare",
                                             "Boss",
                                             "Level",
                                             "Hero",
                                             "Skill",
                                             "Power",
                                             "Special",
                                             "Achievement",
                                             "Avatar",
                                             "upgradeTranslation"};
    if (std::ranges::any_of(GROUPS,
                            [this](const char* name) { return data.group(name).empty(); })) {
        vars.catalogue_broken = true;
    }
    // This is the least the game can start with; other gaps are left to the flag.
    if (data.group("Level").empty() || data.find("Skill", Skill::TAP) == nullptr) {
        throw base::Error("data/game_data.xml is missing or damaged; the save is untouched");
    }
}

// Later children lie above earlier ones, so the order here is the layering. The text layer and the
// avatar are made early and added later: they exist during the steps between, yet lie above what
// those steps add.
void Game::buildScene() {
    worldLayer = add<Sprite>();
    worldLayer->touchable = false;
    levelLayer = worldLayer->add<Sprite>();
    textLayer = std::make_shared<Sprite>();
    Level::loadLevel();

    addChild(HudTop::shared())->init();
    HudBottom::i().init();
    HudStats::i().init();
    avatar = std::make_shared<Avatar>(Player::i().figureId());

    wrangleGroup = worldLayer->add<Sprite>();
    wrangleFlyingTextContainer = worldLayer->add<Sprite>();
    heroGroup = worldLayer->add<Sprite>();
    for (const OwnedItem& hero : Player::i().owned("Hero")) {
        heroGroup->add<Hero>(hero.entry);
    }
    Hero::sortLayers();

    // Covers the whole stage and takes the taps, as the world layer below is not touchable. What
    // is added to the root from here on lies above it and can take a touch first.
    const auto tapCatcher = add<GameImage>("clear");
    tapCatcher->cover({0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)});
    tapCatcher->touchable = true;
    tapCatcher->touched.listen({*this, &Game::onGameClick});
    goldLayer = add<Sprite>();
    addChild(HudStats::shared());

    ripplePool.emplace([this] { return rippleCreate(); }, 200);
    createBossButtons();
    Wrangle::loadWrangle();
    dmgTextPool.emplace(&Wrangle::createDmgText, 100);

    addChild(avatar);
    goldParticles = worldLayer->add<ParticleImage>("gold_star");
    whiteParticles = worldLayer->add<ParticleImage>("white_star");
    glowParticles = worldLayer->add<ParticleImage>("glow");
    pearlParticles = worldLayer->add<ParticleImage>("white_star");

    addChild(HudBottom::shared());
    addChild(textLayer);
    HudTop::i().createIcons();
    alertLayer = add<Sprite>();
    NiceText::alertLayerSetCheckQueue();
    topLayer = add<Sprite>();
}

// The place comes from the fish counter's icon, so HudTop has to be set up before. Both buttons
// share that place and start transparent and untouchable, so showing one for use means changing
// both properties.
void Game::createBossButtons() {
    const DisplayObject& icon = *HudTop::i()._fishCountImg;
    const Rect place{icon.x, roundHalfUp(icon.y), 100, icon.height() + 10};
    const auto addButton = [&](const char* textId, Color face, void (*action)()) {
        auto button = add<Btn>(
            place, "", Action(*this, action),
            BtnOptions{.from = face, .font_size = 17, .i18n_id = textId, .wordWrapLines = 2});
        button->alpha = 0;
        button->touchable = false;
        button->_obj.tweenUp = true;
        return button;
    };
    _fightLeaveButton = addButton("leaveFight", 0xD58748, &Boss::clickedLeaveFightButton);
    _fightButton = addButton("fightBoss", BtnOptions().from, &Boss::clickedFightButton);
}

std::shared_ptr<GameMovieClip> Game::rippleCreate() {
    auto ripple = add<GameMovieClip>("ripple", 30);
    ripple->centerPivot();
    park(*ripple);
    // The clip goes back to the pool when it has played. It is captured by reference, as a shared
    // pointer kept in its own signal would hold it alive for good.
    ripple->completed.listen({*ripple, [this, &clip = *ripple] { ripplePool->checkIn(clip); }});
    frameClock().add(*ripple);
    return ripple;
}

void Game::onGameClick(TouchEvent& event) {
    // Moves and lifts of a finger give null here, so a tap counts once, on touching down.
    const engine::Touch* touch = event.began();
    if (touch == nullptr) {
        return;
    }
    GameSound::sfxOneOf("swoosh", 6);
    // With no ripple to be had, the tap still does its damage.
    if (const auto ripple = ripplePool->checkOut()) {
        ripple->moveTo(touch->position.x, touch->position.y);
        ripple->play();
    }
    wrangle->damage();
    avatar->showPulling();
    Player::i().tap_total += 1;
}

} // namespace game
