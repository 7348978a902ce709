#pragma once

#include "game/display/AlertPaper.h"
#include "game/model/PlayerRecord.h"

namespace game {

/// The popup that lists the player's cloud backups. A backup is restored by four taps on its
/// button; from then on nothing is saved or sent until the game starts again.
class CloudBackups : public AlertPaper {
public:
    /// One backup from the server, as its bytes decoded.
    struct Entry {
        Value id;
        std::string created_ago;
        base::Bytes bytes;
        PlayerRecord record;
        int taps = 0;
    };

    /// Asks the server for the backups of that player.
    static void changeTo(const Value& playerId);
    /// Opens the list; a reply that is not a list of backups shows nothing.
    static void onChangeToGotBackups(const Value& reply);

    void changeToBackup(Entry& entry);

protected:
    void build() override;

private:
    std::vector<std::unique_ptr<Entry>> entries;
};

} // namespace game
