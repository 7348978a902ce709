#pragma once

#include "GameDriver.h"

#include <optional>
#include <string>

namespace game {
class Wrangle;
}

namespace game::testing {

/// The class of a display object, without its namespace, and its name when it has one.
std::string typeName(const DisplayObject& object);

/// Looks over a running game for what must never be: a number of the player's that is not finite,
/// a display object placed or scaled by one, an error that the game reports to its server, and a
/// game in play with no target on the line that a tap could hit.
class Watch {
public:
    /// A target that stays out of reach for longer than this, in frames of play, is stuck: a catch
    /// fades for 0.4 s and the next target drops in for 0.4 s.
    static constexpr double MOST_SECONDS_WITHOUT_TARGET = 1.5;

    explicit Watch(GameDriver& run) : run(run) {}

    /// Called after each frame that the game was given, with its length.
    void played(double seconds);
    /// Everything that is wrong now, or nothing.
    std::optional<std::string> look();

    /// Whether the game is in play: built, in front, and not between a prestige and its rebuild.
    bool inPlay() const;
    /// The point of the stage where a tap strikes the target, when it can be struck.
    std::optional<Point> targetSpot() const;

private:
    std::optional<std::string> lookAtNumbers();
    std::optional<std::string> lookAtStage();
    std::optional<std::string> lookAtLine();
    std::optional<std::string> lookAtReports();

    /// What the line showed at the last frame.
    struct Phase {
        const Wrangle* target = nullptr;
        bool alive = false;
        bool ready = false;
        bool operator==(const Phase&) const = default;
    };

    GameDriver& run;
    Phase phase;
    double withoutTarget = 0;
    std::size_t postsSeen = 0;
};

} // namespace game::testing
