#pragma once

#include "game/Singleton.h"
#include "game/display/AlertPaper.h"

namespace game {

/// The settings popup: music, sound and alert levels, the cloud backups, the language, the
/// player's multipliers and the news. Built on its first opening and kept hidden between openings.
class HudSettings : public AlertPaper, public Singleton<HudSettings> {
public:
    void open();
    void close() override;
    /// Advances a setting and redraws its caption; returns its value. "lang" only redraws.
    int toggle(const std::string& name, bool advance = true);
    /// A text id: "{Off}", "{On}", "{Low}", "{Medium}" or "{High}".
    static std::string getNameFromNumber(int value, bool onOff = false);
    /// The server's news, as a map or as JSON.
    static void onGotNews(const Value& reply);
};

} // namespace game
