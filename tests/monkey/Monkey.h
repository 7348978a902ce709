#pragma once

#include "GameDriver.h"
#include "Watch.h"

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace game::testing {

/// Somebody who does anything at all to the phone, at random but the same for the same seed: up to
/// five fingers at once, drags and scrolls, sending the game away and back, turning the clock on
/// and back, switching the language, prestiging, coming into riches and starting the game again.
/// Touches lean towards what can be touched, so that the deep screens are reached. After every
/// step the watch looks the game over.
class Monkey {
public:
    Monkey(GameDriver& run, std::uint64_t seed);

    /// Starts the game and plays until that many minutes have passed in front, or until the watch
    /// finds a fault; then says what, at which step of which seed, after which steps.
    std::optional<std::string> play(double minutes);

    /// Keeps a picture of the screen there every hundred steps, and at a fault.
    void picturesIn(std::filesystem::path folder) { pictures = std::move(folder); }

    int steps() const { return stepCount; }
    /// Minutes that the game was in front.
    double minutesPlayed() const { return secondsPlayed / 60; }
    int prestiges() const { return prestigeCount; }
    int restarts() const { return restartCount; }
    /// The deepest level that the player reached.
    int mostLevel() const { return levelReached; }
    int mostDeckhands() const { return deckhandsReached; }
    /// The kinds of popup that were seen open, and the market's sections.
    const std::set<std::string>& screens() const { return screensSeen; }

private:
    void step();
    void lookAround();
    void picture(std::string_view why);
    void note(std::string what);
    std::string failure(const std::string& problem) const;

    // Time
    void frame(double seconds = sim::Driver::FRAME_SECONDS);
    void pass(double seconds);
    void idle();
    void slowFrames();
    void goAway();
    void turnClock();

    // Touches
    void touchBurst();
    void tapSomething();
    void dragOrScroll();
    void tapAt(Point stage);
    void tapOn(const DisplayObject& object);
    /// A point of the stage: on the target, on something that takes touches, or anywhere.
    Point chooseSpot();
    std::optional<Point> touchableSpot();
    void liftAll();

    /// Opens a market tab and taps the buttons of its rows, as one who buys.
    void shop();
    bool marketOpenOn(const std::string& section) const;
    /// Taps the tab unless it is open, and says whether it is now.
    bool openMarket(const std::string& section);
    /// Scrolls the open market's list to the row, and says whether it is still there.
    bool showRow(const std::string& id);
    /// Draws the screen, as the phone would.
    void lookAtScreen();

    // The game's own ways
    void switchLanguage();
    void prestige();
    void riches();
    void startAgain();
    void becomeVeteran();

    double uniform(double from, double to);
    int between(int from, int to);
    bool chance(double probability);

    GameDriver& run;
    Watch watch;
    const std::uint64_t seed;
    std::mt19937_64 random;

    /// Fingers on the glass, by number, where they are on the stage.
    std::map<int, Point> fingers;
    std::filesystem::path pictures;
    std::deque<std::string> recent;
    int stepCount = 0;
    double secondsPlayed = 0;
    int prestigeCount = 0;
    double prestigesSeen = 0;
    int restartCount = 0;
    int levelReached = 1;
    int deckhandsReached = 0;
    std::set<std::string> screensSeen;
};

} // namespace game::testing
