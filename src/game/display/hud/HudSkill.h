#pragma once

#include "game/Prelude.h"

namespace game {

class Avatar;
class GameImage;
class GameMovieClip;
class GameObject;
class NiceText;
struct TWEvent;

/// The round button of one owned skill in the stats strip. It reads from the wall clock and the
/// skill's saved start whether the skill is ready, in use or charging, with a meter and the time
/// left; a touch on a ready one starts the skill and its effect, which it ends when the use time is
/// over. It lives as long as the stats strip, which ticks it.
class HudSkill : public Sprite {
public:
    static constexpr const char* READY = "READY";
    static constexpr const char* USING = "USING";
    static constexpr const char* CHARGING = "CHARGING";

    /// Builds nothing when the player does not own the skill.
    explicit HudSkill(std::string skillId);

    /// The owned record, or null once it is gone.
    GameObject* player_obj() const;

    void tick();
    /// Works the state out from the clock and updates the looks.
    void refresh();
    /// Keeps the meter and the countdown in step.
    void updateMeter();
    void start();

    const std::string id;
    /// Empty until the first refresh.
    std::string status;
    /// Left in the current phase.
    int msecs = 0;
    /// In use, the share of the use time still left; charging, the share of the cooldown passed.
    int percent = 0;
    int last_msecs = 0;
    /// The meter runs with its frames reversed, which empties it.
    bool is_reversed = false;
    /// The effect of the latest start has been ended.
    bool is_stopped = false;

    /// The clone skill's second figure, made at its first use and kept.
    struct Scratch {
        std::shared_ptr<Avatar> avatar;
        /// The player figure's home.
        Point p;
        /// Where the clone's idle clip stood on the stage when it was made.
        Point p_clone;
        /// Where the clone rests, in the button's coordinates.
        double flip_x = 0;
        /// The pulls of the current use.
        int run_number = 0;
    };
    Scratch _obj;

    std::shared_ptr<GameImage> circle_back;
    std::shared_ptr<GameImage> asset_img;
    std::shared_ptr<GameMovieClip> circle_meter;
    std::shared_ptr<NiceText> countdown_text;

private:
    void init();
    void onTouch(TouchEvent& event);
    void setLooks(Color back, std::optional<Color> meter, double shown, double icon);
    void updateFps(bool reversed);

    /// The skill's value at its owned level.
    double value() const;
    int lastsFor() const;
    int cooldown() const;
    /// The temporary factor that the skill sets, or empty for none.
    std::string tempMultiplier() const;

    void startBigHit();
    void bigHit();
    void startCloneEntrance();
    void startClone();
    void showPulling(int planned);
    void startHeroSpeed();
    void stop();
    void onAwayFor(const TWEvent& event);
};

} // namespace game
