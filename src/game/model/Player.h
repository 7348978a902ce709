#pragma once

#include "game/Singleton.h"
#include "game/model/PlayerRecord.h"

namespace game {

/// An owned record together with its catalogue entry.
struct OwnedItem {
    GameObject& entry;
    GameObject& record;
};

/// The player's record and all that is done with it. Each game root loads it anew, and a server's
/// reply may replace any part of it, so nothing keeps a reference into it from frame to frame.
class Player : public PlayerRecord, public engine::Owner, public Singleton<Player> {
public:
    // Loading and saving (Player.cpp)

    /// Loads the stored record, if there is one, and readies it for a new game root.
    static void getUser();
    /// Gives the server and the cloud their turn, and saves. Returns whether it was written: not
    /// while inactive, corrupt or waiting for a restore, and unforced only once a second.
    bool saveUser(bool force = false);
    /// The saving alone.
    bool writeUser();
    /// Until the next game root has loaded it anew, the record is not to be saved or to speak for
    /// the player.
    void unload() { loaded = false; }
    /// The brand, model and system of a phone.
    static std::optional<Map> askDevice();

    /// Null when it is not owned.
    GameObject* hero(std::string_view heroId) { return data.find("Hero", heroId); }
    GameObject* skill(std::string_view skillId) { return data.find("Skill", skillId); }
    GameObject* power(std::string_view powerId) { return data.find("Power", powerId); }
    GameObject& tap();
    /// The owned items of a group that the catalogue knows.
    std::vector<OwnedItem> owned(std::string_view group);
    /// The chosen avatar, or the first one when the catalogue lacks it.
    std::string figureId() const;
    double heroLevels();

    // Balances and damage (PlayerBalances.cpp). Nothing is refused here.

    void addGold(double amount);
    void subtractGold(double amount);
    void addPearl(double amount);
    void subtractPearl(double amount);
    void addMana(double amount);
    void subtractMana(double amount);
    /// Pays a pickup's debt into its balance, unless it has been written off.
    void collect(Ledger::Ticket ticket);

    /// Forced, they are also shown in the stats strip, and the deckhands are summed anew.
    double dmgTotal(bool force = false);
    double rpsTotal(bool force = false);

    // Multipliers (PlayerMultipliers.cpp)

    /// What upgrades, powers, a running skill and a watched video make of a named factor.
    double getMultiplier(std::string_view name);
    void rebuildMultipliers();
    static double getTempMultiplier(std::string_view name);
    /// The factor becomes 1 plus the number, so 0 ends the boost.
    void setTempMultiplier(const std::string& name, double number);
    /// How many times as fast as usual the deckhands pull.
    static double heroSpeed();
    /// In words, while a video's gold boost runs.
    std::optional<std::string> goldBoostTimeLeft() const;
    /// The summary for the settings popup, as a template.
    std::string getMultipliers();

    // Progress (PlayerProgress.cpp)

    /// Moves the stage counter. A step past the boss is a level-up; without `mayAdvance` it stops
    /// short of the boss. Steps back never change the level.
    void incLevelCount(int steps = 1, bool mayAdvance = true);
    /// The catalogue entry of the current location.
    const GameObject& getLevel() const;
    /// Counts today, if it is a new day.
    bool dailyLoginBonus();
    /// Adds what the deckhands caught since the last save to the chest. Returns whether it
    /// counted any time, and so asked for a save.
    bool determinePassiveGold();

    // The game server (PlayerSync.cpp)

    /// -1 while the record has none, and then it asks the server for one.
    double getId();
    static List getMacs();
    void gotId(const Value& reply);
    void onLoaded(const Value& reply);
    void onUpdate(const Value& reply);
    /// Lists that player's cloud backups in a popup, where one can be restored.
    static void changeTo(const Value& playerId);

private:
    void start();
    void chooseLanguage();
    void describeDevice();
    bool isCorrupt() const;

    void settleLedger();
    void addToBalance(const Ledger::Debt& debt);
    void updateGoldBalance(double change);
    void updatePearlBalance() const;
    void updateManaBalance() const;

    double getMultiplierWrapped(std::string_view name);
    bool hasGoldBoost() const;

    /// Whether it learned the referrer, which the caller is to keep at once.
    bool setRef();
    void onLoad();
    void update();
    void backup();

    /// Until `getUser` has run this is a blank record, which must not replace the stored one nor
    /// ask for an id.
    bool loaded = false;
    int lastSaveRequest = 0;
    /// When the gold first changed since the market last caught up with it (milliseconds), or 0.
    double marketStaleSince = 0;
    /// The time away is paid up to here, although no save says so yet.
    int paidUntil = 0;
};

} // namespace game
