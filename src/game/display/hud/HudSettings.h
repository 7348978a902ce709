#pragma once

#include "game/Singleton.h"
#include "game/display/AlertPaper.h"
#include "game/display/NiceText.h"

namespace game {

/// The settings popup: music, sound and alert levels, the cloud backups, the language, the
/// player's multipliers and the news. Built on its first opening and kept hidden between openings,
/// until the game root is rebuilt.
class HudSettings : public AlertPaper, public Singleton<HudSettings> {
public:
    HudSettings();

    void open();
    void close() override;
    /// Advances a setting and redraws its caption; returns its value. "lang" only redraws.
    int toggle(const std::string& name, bool advance = true);
    /// A text id: "{Off}", "{On}", "{Low}", "{Medium}" or "{High}".
    static std::string getNameFromNumber(int value, bool onOff = false);
    /// The server's news, as a map or as JSON.
    static void onGotNews(const Value& reply);

    std::shared_ptr<NiceText> music_text;
    std::shared_ptr<NiceText> sfx_text;
    std::shared_ptr<NiceText> alerts_text;
    std::shared_ptr<NiceText> cloud_text;
    std::shared_ptr<NiceText> i18n_text;
    std::shared_ptr<NiceText> mult_text;
    std::shared_ptr<NiceText> news_text;

    std::shared_ptr<GameImage> music_img;
    std::shared_ptr<GameImage> sfx_img;
    std::shared_ptr<GameImage> alerts_img;
    std::shared_ptr<GameImage> cloud_img;
    std::shared_ptr<GameImage> i18n_img;

private:
    void firstOpening();
    void reopen();
    /// The icon and its caption, the nth from the left.
    std::shared_ptr<GameImage> addIcon(int place, const std::string& texture,
                                       std::shared_ptr<NiceText>& caption, const Value& text,
                                       TextOptions options);
    void enableSettingIcons(bool enabled);
    void fillNews();

    void onSettingTouch(const std::string& name, TouchEvent& event);
    void onCloudTouch(TouchEvent& event);
    void onLanguageTouch(TouchEvent& event);
    static void openLanguagePicker();
};

} // namespace game
