/*
 * Runs the settings popup: three icons that step a setting, one for the cloud backup and one that
 * opens a language picker, with the multipliers and the news below. The first opening builds
 * everything, and later ones refresh the texts that may have changed and fit the paper again. News
 * is kept in the game's variables and not in the popup, so a reply can arrive before the popup is
 * built. toggle() both steps a setting and redraws its caption.
 */
#include "game/display/hud/HudSettings.h"

#include "base/Json.h"
#include "base/Unicode.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Btn.h"
#include "game/display/Palette.h"
#include "game/model/Player.h"
#include "game/util/GameSound.h"
#include "game/util/Language.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

constexpr Color DARK_RED = 0x9A1C1C;
constexpr double ICON_TOP = 70;
constexpr double ICON_SPACING = 93;
constexpr double CAPTION_WIDTH = 113;
constexpr double CAPTION_HEIGHT = 32;
constexpr double TEXT_LEFT = 50;
constexpr double TEXT_WIDTH = 380;
constexpr double GAP = 20;
constexpr int NEWS_MAX_AGE = 300;

// The language picker's buttons, in columns.
constexpr double PICKER_LEFT = 30;
constexpr double PICKER_TOP = 70;
constexpr double PICKER_BOTTOM = 400;
constexpr double PICKER_ROW = 60;
constexpr double PICKER_COLUMN = 140;

/// The highest value of a setting, after which it starts again at 0.
int highest(std::string_view setting) {
    // Alerts are just off or on, while music and sound run from 0 to 3.
    return setting == "alerts" ? 1 : 3;
}

std::string captionOf(std::string_view setting, int value) {
    const char* label = setting == "music" ? "{Music}" : setting == "sfx" ? "{Sound}" : "{Alerts}";
    return std::string(label) + ":\n" + HudSettings::getNameFromNumber(value, setting == "alerts");
}

std::string languageName() {
    const GameObject* entry = Game::getAsset(Game::i().lang + "_la");
    // Without a catalogue entry for the language, its bare code is shown.
    return entry != nullptr ? entry->name : Game::i().lang;
}

std::string versionSuffix() {
    return "{Version}: " + TW::getAppVersion();
}

std::string lineBreaksAsMarkup(std::string text) {
    // The pair goes first; otherwise each "\r\n" would turn into two breaks.
    text = base::replaceAll(std::move(text), "\r\n", "<br>");
    text = base::replaceAll(std::move(text), "\r", "<br>");
    return base::replaceAll(std::move(text), "\n", "<br>");
}

} // namespace

HudSettings::HudSettings() {
    dispose_on_close = false;
}

void HudSettings::open() {
    GameSound::sfx("click");
    if (init_complete) {
        reopen();
    } else {
        firstOpening();
    }
}

void HudSettings::firstOpening() {
    sub_container->add<NiceText>(TEXT_LEFT, 15, "{Settings}", 30, Font::HudTop);

    const Player& player = Player::i();
    const TextOptions setting{.color = palette::GREEN};
    music_img =
        addIcon(0, "music", music_text, captionOf("music", player.setting("music")), setting);
    sfx_img = addIcon(1, "sfx", sfx_text, captionOf("sfx", player.setting("sfx")), setting);
    alerts_img = addIcon(2, "notification", alerts_text,
                         captionOf("alerts", player.setting("alerts")), setting);
    cloud_img = addIcon(3, "cloud", cloud_text, "{Cloud Backup}",
                        {.color = palette::GREEN, .wordWrapLines = 2});
    i18n_img = addIcon(4, "world", i18n_text, "",
                       {.i18n_id = "HudSettings_language_lf",
                        .keys = {{"NAME", languageName()}},
                        .color = palette::GREEN});
    // Without advancing, toggle() only sets the caption's text and colour, so a setting that is
    // off starts out dark red. It runs after the icons are added, because addIcon() fills in the
    // captions.
    for (const char* name : {"music", "sfx", "alerts"}) {
        toggle(name, false);
    }
    music_img->name = "music";
    sfx_img->name = "sfx";
    alerts_img->name = "alerts";
    cloud_img->touched.listen({*this, &HudSettings::onCloudTouch});
    i18n_img->touched.listen({*this, &HudSettings::onLanguageTouch});

    mult_text = sub_container->add<NiceText>(
        TEXT_LEFT, i18n_text->y + CAPTION_HEIGHT + GAP, "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "DYNAMIC",
                    .i18n_func = [] { return Player::i().getMultipliers(); },
                    .color = palette::DARK_GREY,
                    .width = TEXT_WIDTH,
                    .wordWrap = true});
    news_text = sub_container->add<NiceText>(
        TEXT_LEFT, mult_text->y + mult_text->textHeight() + GAP, "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "News_lf",
                    .keys = {{"NEWS", "Loading..."}, {"SUFFIX", versionSuffix()}},
                    .color = palette::DARK_GREY,
                    .width = TEXT_WIDTH,
                    .wordWrap = true});
    // The news may have been stored before this popup existed; then it replaces the loading text
    // at once.
    if (Game::i().vars.news_object) {
        fillNews();
    }
    initComplete();
    // A second fit for what changed meanwhile.
    TWUtils::delayIt("HudSettings resizePaper", {*this, [this] { resizePaper(); }}, 0.2,
                     {.kill = true});
}

void HudSettings::reopen() {
    slideUp();
    enableSettingIcons(true);
    const GameVars& vars = Game::i().vars;
    // News fetched at 1000 is still used at 1300 and asked for again at 1301. With no news stored,
    // each reopening asks.
    if (!vars.news_object || vars.got_news_at < TWUtils::time() - NEWS_MAX_AGE) {
        Net::request("news", {.callback = {*this, [](const Value& reply) { onGotNews(reply); }}});
    }
    // The order matters: the new multipliers may take more or fewer lines, the news is placed
    // below their new height, and only then is the paper fitted to both.
    mult_text->updateTextI18n();
    news_text->y = mult_text->y + mult_text->textHeight() + GAP;
    resizePaper();
}

void HudSettings::close() {
    // Only the three setting icons are switched off here, and reopen() switches them on again.
    enableSettingIcons(false);
    AlertPaper::close();
}

std::shared_ptr<GameImage> HudSettings::addIcon(int place, const std::string& texture,
                                                std::shared_ptr<NiceText>& caption,
                                                const Value& text, TextOptions options) {
    // Place 2 is the middle of the stage, so place 0 lies 186 to its left and place 4 as far to
    // its right.
    const double middle = TW::STAGE_WIDTH / 2.0 + (place - 2) * ICON_SPACING;
    auto icon = sub_container->add<GameImage>(texture);
    icon->moveTo(roundHalfUp(middle - icon->width() / 2), ICON_TOP);
    icon->touchable = true;
    TWUtils::centerScale(*icon);

    options.align = TextAlign::Center;
    options.centerVertically = true;
    options.width = CAPTION_WIDTH;
    options.height = CAPTION_HEIGHT;
    caption =
        sub_container->add<NiceText>(middle - CAPTION_WIDTH / 2, ICON_TOP + icon->height() + 2,
                                     text, 14, Font::MarketItem, std::move(options));
    // Only the first three places step a setting; firstOpening() gives the cloud and language
    // icons their own listeners.
    if (place < 3) {
        const std::string setting = place == 0 ? "music" : place == 1 ? "sfx" : "alerts";
        icon->touched.listen(
            {*this, [this, setting](TouchEvent& event) { onSettingTouch(setting, event); }});
    }
    return icon;
}

void HudSettings::enableSettingIcons(bool enabled) {
    for (const auto& icon : {music_img, sfx_img, alerts_img}) {
        // The icons are null until the first opening has made them.
        if (icon) {
            icon->touchable = enabled;
        }
    }
}

int HudSettings::toggle(const std::string& name, bool advance) {
    // The language has no value to step, so this only puts the current name into the caption, if
    // there is one.
    if (name == "lang") {
        if (i18n_text) {
            i18n_text->setI18nKeys({{"NAME", languageName()}});
        }
        return 0;
    }

    Player& player = Player::i();
    int value = player.setting(name);
    if (advance) {
        GameSound::sfx("click");
        // Past the highest value it starts again: music goes 2, 3, 0 and alerts 0, 1, 0.
        value = value + 1 > highest(name) ? 0 : value + 1;
        player.settings[name] = value;
        player.saveUser();
    }
    const auto& caption = name == "music" ? music_text : name == "sfx" ? sfx_text : alerts_text;
    // The caption is missing until the popup has been built; the setting is still changed and
    // saved.
    if (caption) {
        caption->setText(captionOf(name, value));
        caption->setColor(value > 0 ? palette::GREEN : DARK_RED);
    }
    if (advance && name == "music") {
        GameSound::adjustBackgroundMusicVolume();
    }
    return value;
}

std::string HudSettings::getNameFromNumber(int value, bool onOff) {
    switch (value) {
    case 0:
        return "{Off}";
    case 1:
        return onOff ? "{On}" : "{Low}";
    case 2:
        return "{Medium}";
    // Everything outside 0 to 2 reads as high, not just 3.
    default:
        return "{High}";
    }
}

void HudSettings::onGotNews(const Value& reply) {
    GameVars& vars = Game::i().vars;
    // The time is noted before the reply is read, so an unreadable reply also counts as a fetch.
    // News stored earlier then stays and is not asked for again until that time has aged.
    vars.got_news_at = TWUtils::time();
    std::optional<Value> parsed;
    // The reply may come as a ready map or as JSON text; anything that does not end up as a map is
    // dropped.
    if (reply.map() != nullptr) {
        parsed = reply;
    } else if (const std::string* text = reply.text()) {
        parsed = base::parseJson(*text);
    }
    if (!parsed || parsed->map() == nullptr) {
        return;
    }
    vars.news_object = std::move(*parsed);
    // If the popup is not built yet, the stored news waits for firstOpening().
    if (exists() && i().init_complete) {
        i().fillNews();
    }
}

void HudSettings::fillNews() {
    const Value& news = Game::i().vars.news_object["news"];
    std::string suffix = "<font color='{blue}'>" + versionSuffix() +
                         "   {User ID}: " + base::numberText(Player::i().id);
    if (const std::string& name = TW::vars().googlePlayName; !name.empty()) {
        suffix += " (" + name + ")";
    }
    suffix += "</font>";
    // An empty value would leave the placeholder's own name on show, so no news is a blank.
    const std::string text = news.isNull() ? "" : news.toText();
    news_text->setI18nKeys(
        {{"NEWS", text.empty() ? " " : lineBreaksAsMarkup(text)}, {"SUFFIX", suffix}});
    // A closed paper is not fitted here, as reopen() does that.
    if (isOpen()) {
        resizePaper();
    }
}

void HudSettings::onSettingTouch(const std::string& name, TouchEvent& event) {
    GameImage& icon = name == "music" ? *music_img : name == "sfx" ? *sfx_img : *alerts_img;
    // The press only shrinks and fades the icon; the setting steps on release, once the icon is
    // back to full size.
    if (event.began() != nullptr) {
        icon.setScale(0.9);
        icon.alpha = 0.9;
    } else if (event.ended() != nullptr) {
        icon.setScale(1);
        icon.alpha = 1;
        toggle(name);
    }
}

void HudSettings::onCloudTouch(TouchEvent& event) {
    if (event.began() == nullptr) {
        return;
    }
    NiceText::alert(ToastMessage{.id = "Alert_loading_wait"}, ToastStyle::Red);
    // The player's own id is passed, so the account stays the same one.
    Player::changeTo(Player::i().id);
}

void HudSettings::onLanguageTouch(TouchEvent& event) {
    if (event.began() != nullptr) {
        openLanguagePicker();
    }
}

void HudSettings::openLanguagePicker() {
    const auto picker = AlertPaper::open<AlertPaper>();
    picker->sub_container->add<NiceText>(TEXT_LEFT, 15, "{Language}", 30, Font::HudTop);
    const std::string current = Game::i().lang + "_la";
    Point place{PICKER_LEFT, PICKER_TOP};
    for (const GameObject* entry : Game::i().data.inOrder("Langs")) {
        const bool chosen = entry->id == current;
        // The popup is captured by reference and the action is tied to the picker. A shared
        // pointer held by the picker's own button would keep the picker alive.
        const auto choose = [entry, &popup = *picker] {
            Language::updatedLanguage(*entry);
            popup.close();
        };
        const auto button = picker->sub_container->add<Btn>(
            Rect{place.x, place.y, 120, 40}, (chosen ? "✓ " : "") + entry->name,
            Action{*picker, choose}, BtnOptions{.bw = !chosen, .i18n_id = TextId::translated()});
        place.y += PICKER_ROW;
        // Tested after the button is placed, so one may reach past 400. Buttons start at 70, 130
        // and so on to 370; the sixth ends at 410, and the next goes to the top of a new column
        // 140 to the right.
        if (button->y + button->height() > PICKER_BOTTOM) {
            place = {place.x + PICKER_COLUMN, PICKER_TOP};
        }
    }
    picker->initComplete();
    Game::i().vars.ap = *picker;
}

} // namespace game
