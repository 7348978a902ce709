#pragma once

#include "game/util/GameMovieClip.h"
#include "game/util/GameSprite.h"

namespace game {

class NiceText;

/// The target on the line, which every tap and every pull hits. One shows at a time. It drops in,
/// is worn down, and fades when it is caught, which moves the stage on and brings the next. Between
/// appearances it waits in a small pool.
class Wrangle : public GameSprite {
public:
    /// Takes the target off and brings the one that the stage counter calls for. Unless forced, a
    /// boss that looks too strong is passed over for a fish and the fight button.
    static void loadWrangle(bool force = false);
    static std::shared_ptr<Wrangle> getFromPool(const std::string& targetId);
    static std::shared_ptr<NiceText> createDmgText();

    /// One hit. Without an amount it is a tap, which may be critical and shows its number.
    /// `countAsTap` marks the hits of skills, which the stats strip counts as the player's.
    void damage(double amount = 0, bool countAsTap = false);

    /// Ends the fade of a caught target at once, with all that follows from it.
    void finishCatch();

    bool isBoss() const { return bossMult != 0; }

    const std::string id;
    /// "Fish", "Rare" or "Boss": its catalogue group.
    const std::string type;
    int level = 0;
    double hp = 0;
    double hp_orig = 0;
    double gold = 0;
    /// A boss's size multiplier and time limit, and when its fight began, in milliseconds.
    int bossMult = 0;
    int timer_secs = 0;
    std::optional<double> init_at;
    /// From the start of an appearance until the catch.
    bool alive = false;
    /// From the end of the drop-in until it is taken off. Hits are lost otherwise.
    bool ready = false;

protected:
    Wrangle(std::string id, std::string type) : id(std::move(id)), type(std::move(type)) {}

    /// Each time that the pool hands it out.
    virtual void onTaken() {}
    /// Starts an appearance.
    virtual void init();
    virtual void initHP();
    virtual void initGold();
    virtual void caught();
    virtual void checkoutFromPool();

    /// The level's health times a boss's size.
    double getHp() const;
    double getGold() const;

    /// Multiplies the number of coins that the catch throws.
    int piecesMult = 1;

private:
    static std::shared_ptr<Wrangle> chooseBoss(bool force);
    static std::shared_ptr<Wrangle> chooseFish();

    bool looksTooStrong() const;
    /// Turns the tap damage into a critical one, by chance, and says so.
    static bool rollCritical(double& amount);
    void showScared();
    void squash();
    void showSwimming();
    void showDamageNumber(double amount, bool critical) const;
    void fadedOut();

    std::shared_ptr<GameMovieClip> swimmingMC;
    std::shared_ptr<GameMovieClip> scaredMC;
    /// Where the swimming picture rests, and where the scared one is parked off the stage.
    double x_orig = 0;
    double y_orig = 0;
    double x2_orig = 0;
    double y2_orig = 0;
    /// The scared picture stands in for the swimming one.
    bool isScared = false;
};

} // namespace game
