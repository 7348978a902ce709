/*
 * Plays the game by weighted random steps: play() starts it, then repeats step(), lookAround() and
 * a look by the watch until enough time has passed in front or something fails. The choices come
 * from one seeded generator, so an extra or missing draw changes everything that follows it. Steps
 * leave notes in a short list that failure() prints as the trail to the fault. The map of held
 * fingers outlives a step: a burst may leave a finger down for a later burst or liftAll() to take
 * up. frame() counts the seconds in front for both the limit and the watch.
 */
#include "Monkey.h"

#include "LongRun.h"
#include "game/display/Btn.h"
#include "game/display/Mana.h"
#include "game/display/PrestigeDetail.h"
#include "game/display/PriceButton.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudSettings.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Skill.h"
#include "game/util/Language.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace game::testing {

namespace {

// switchLanguage() adds "_la" to one of these to find its asset, so "de" becomes "de_la". The size
// must match the list: a missing entry would be a null pointer, and making a string of that is
// undefined.
constexpr std::array<const char*, 18> LANGUAGES{"de", "en", "es", "hi", "it",    "jp",
                                                "ko", "nl", "pl", "pt", "ru",    "sv",
                                                "th", "tl", "tr", "vi", "zh_cn", "zh_hk"};
// Bursts use fingers 1 to 5. tapAt() takes number 6 and dragOrScroll() number 7, so neither
// disturbs a finger that a burst left down.
constexpr int MOST_FINGERS = 5;
// Counts notes, not steps: one visit to the shop can leave several, so the list may reach back
// over fewer than 24 steps.
constexpr std::size_t STEPS_REMEMBERED = 24;
constexpr int PICTURE_STEPS = 100;

Rect screenOfStage() {
    return {0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)};
}

// Rectangles that do not meet give a negative size: spans 0 to 10 and 15 to 20 give left 15 and
// width -5. Callers therefore ask empty() before they draw a point from the result.
Rect overlap(const Rect& one, const Rect& other) {
    const double left = std::max(one.x, other.x);
    const double top = std::max(one.y, other.y);
    const double right = std::min(one.right(), other.right());
    const double bottom = std::min(one.bottom(), other.bottom());
    return {left, top, right - left, bottom - top};
}

/// Whatever listens for touches or the wheel and shows at least in part, the tap catcher aside.
void gatherTouchable(const DisplayObject& object, std::vector<const DisplayObject*>& found) {
    // The walk ends here for the children too, so nothing below a hidden or untouchable group is
    // gathered.
    if (!object.visible || !object.touchable) {
        return;
    }
    const bool listens = object.touched.size() > 0 || object.wheeled.size() > 0;
    // An object at least 99 percent as wide as the stage is left out, or a random pick would often
    // be no more than a tap anywhere. Its children are still walked below.
    if (listens && !overlap(object.stageBounds(), screenOfStage()).empty() &&
        object.stageBounds().width < TW::STAGE_WIDTH * 0.99) {
        found.push_back(&object);
    }
    if (const auto* group = dynamic_cast<const Sprite*>(&object)) {
        for (const DisplayPtr& child : group->children()) {
            gatherTouchable(*child, found);
        }
    }
}

} // namespace

Monkey::Monkey(GameDriver& run, std::uint64_t seed)
    : run(run), watch(run), seed(seed), random(seed) {}

std::optional<std::string> Monkey::play(double minutes) {
    try {
        run.start();
        note("start");
        // A fault found here is reported as step 0, before anything random has happened.
        if (auto problem = watch.look()) {
            return failure(*problem);
        }
        // Time in the background does not count, and a step is always finished, so play can run
        // somewhat past the limit.
        while (secondsPlayed < minutes * 60) {
            ++stepCount;
            step();
            lookAround();
            if (auto problem = watch.look()) {
                picture("fault");
                return failure(*problem);
            }
            if (stepCount % PICTURE_STEPS == 0) {
                picture("step");
            }
        }
    } catch (const std::exception& error) {
        // A throw from the game or from a lookup in a step, such as a missing key given to at(),
        // ends the play as a fault with the same trail of notes.
        return failure(std::string("an exception: ") + error.what());
    }
    return std::nullopt;
}

void Monkey::picture(std::string_view why) {
    // No folder means that no pictures are wanted, and without a running game there is no screen
    // to take.
    if (pictures.empty() || !run.isRunning()) {
        return;
    }
    std::filesystem::create_directories(pictures);
    // Step 200 of seed 3 gives seed3-step200.png, and a fault at step 217 gives
    // seed3-fault217.png.
    run.screenshot(pictures / fmt::format("seed{}-{}{}.png", seed, why, stepCount));
}

void Monkey::step() {
    // Weights of the kinds of step, in the order of the cases below.
    static constexpr std::array<double, 16> WEIGHTS{45, 20, 6,   2, 10,  1, 2,   1,
                                                    3,  2,  0.5, 3, 0.4, 8, 0.3, 0.1};
    // The weights need not add up to 100. They come to 104.3, so a burst of touches has a chance
    // of 45 in 104.3, about 43 percent, and becoming a veteran about one in a thousand. A new kind
    // of step needs both a weight and a case at the same position.
    std::discrete_distribution<int> kind(WEIGHTS.begin(), WEIGHTS.end());
    switch (kind(random)) {
    case 0:
        return touchBurst();
    case 1:
        return tapSomething();
    case 2:
        return dragOrScroll();
    case 3: {
        const Point at = chooseSpot();
        const sim::Spot spot = run.toScreen(at.x, at.y);
        const int notches = between(-6, 6);
        note(fmt::format("wheel {} at {:.0f},{:.0f}", notches, at.x, at.y));
        run.wheel(spot.x, spot.y, notches);
        return pass(0.1);
    }
    case 4:
        return idle();
    case 5:
        return slowFrames();
    case 6:
        return goAway();
    case 7:
        return liftAll();
    case 8:
        return turnClock();
    case 9:
        return switchLanguage();
    case 10:
        return prestige();
    case 11:
        return riches();
    case 12:
        return startAgain();
    case 13:
        return shop();
    case 14:
        return lookAtScreen();
    // Index 15, the last weight, ends up here.
    default:
        return becomeVeteran();
    }
}

void Monkey::lookAround() {
    // A step may end with the game not running or its popup layer not built, and then there is
    // nothing to record.
    if (!run.isRunning() || !Game::exists() || !run.game().alertLayer) {
        return;
    }
    Player& player = run.player();
    // Adds the difference, as one step can prestige more than once: from 2 to 4 counts two. If the
    // total falls, say from 4 to 3, nothing is taken off, but 3 becomes the new mark and a later 4
    // counts again.
    if (player.prestige_total > prestigesSeen) {
        prestigeCount += static_cast<int>(player.prestige_total - prestigesSeen);
    }
    prestigesSeen = player.prestige_total;
    levelReached = std::max(levelReached, player.level);
    deckhandsReached =
        std::max(deckhandsReached, static_cast<int>(player.data.group("Hero").size()));
    for (const auto& popup : run.game().alertLayer->childrenOf<AlertPaper>()) {
        if (popup->isOpen()) {
            screensSeen.insert(typeName(*popup));
        }
    }
    // The market's sections share the set with the popups, so the prefix keeps them apart, as in
    // "market Skill".
    if (HudBottom::exists() && !HudBottom::i()._is_down) {
        screensSeen.insert("market " + HudBottom::i().currentSection);
    }
}

void Monkey::note(std::string what) {
    // An entry reads like "217: wait 0.52 s". Notes are written before the deed, so the last one
    // names what was under way when a fault or a throw came.
    recent.push_back(fmt::format("{}: {}", stepCount, std::move(what)));
    if (recent.size() > STEPS_REMEMBERED) {
        recent.pop_front();
    }
}

std::string Monkey::failure(const std::string& problem) const {
    std::string text =
        fmt::format("seed {}, step {}, after {:.2f} minutes in front: {}\nthe last steps:", seed,
                    stepCount, minutesPlayed(), problem);
    for (const std::string& done : recent) {
        text += "\n  " + done;
    }
    return text;
}

// Time

void Monkey::frame(double seconds) {
    // Asked before the frame runs, so that a change of state during the frame does not decide
    // whether it counts.
    const bool counted = run.isActive();
    run.frame(seconds);
    if (counted) {
        secondsPlayed += seconds;
        // The watch measures how long a target stays out of reach by this time, so it must get the
        // same seconds as the play and none from the background.
        watch.played(seconds);
    }
}

void Monkey::pass(double seconds) {
    // Rounds to whole frames. A time under half a frame, which the random waits can draw, runs
    // none.
    for (long left = std::lround(seconds / sim::Driver::FRAME_SECONDS); left > 0; --left) {
        frame();
    }
}

void Monkey::idle() {
    const double seconds = chance(0.8) ? uniform(0.05, 1) : uniform(1, 6);
    note(fmt::format("wait {:.2f} s", seconds));
    pass(seconds);
}

void Monkey::slowFrames() {
    // A busy phone: frames of a tenth of a second up to the longest that the engine takes.
    const int count = between(1, 8);
    note(fmt::format("{} slow frames", count));
    for (int each = 0; each < count; ++each) {
        frame(uniform(0.1, 1.2));
    }
}

void Monkey::goAway() {
    // If an earlier step left the game in the background, this step only brings it back.
    if (!run.isActive()) {
        run.activate();
        note("come back");
        return pass(0.2);
    }
    // A glance at another application, or the phone put away for hours.
    const bool briefly = chance(0.6);
    const double seconds = briefly ? uniform(0.1, 20) : uniform(60, 3 * 86400.0);
    note(fmt::format("away for {:.1f} s{}", seconds, fingers.empty() ? "" : " with fingers down"));
    run.deactivate();
    // A short absence runs through frame by frame. A long one, up to 259200 seconds, runs a moment
    // and then moves the clock over the rest in one jump.
    if (briefly) {
        pass(seconds);
    } else {
        run.advance(uniform(0.1, 2));
        run.clock.advance(seconds);
    }
    // In 15 of 100 cases the game stays away, so the next steps touch, wait and turn the clock
    // while it is in the background.
    if (chance(0.85)) {
        run.activate();
        pass(uniform(0.1, 1));
    }
}

void Monkey::turnClock() {
    const bool forward = chance(0.5);
    // Drawing the logarithm spreads the jumps evenly over short and long times. Forward they run
    // from 60 to 345600 seconds, and half are under about 4554, the square root of 60 times
    // 345600. A plain draw would give nearly always many hours.
    const double seconds = forward ? std::exp(uniform(std::log(60.0), std::log(4 * 86400.0)))
                                   : std::exp(uniform(std::log(1.0), std::log(3 * 86400.0)));
    note(fmt::format("clock {} {:.0f} s", forward ? "on" : "back", seconds));
    run.clock.advance(forward ? seconds : -seconds);
    pass(uniform(0.1, 1));
}

// Touches

Point Monkey::chooseSpot() {
    // One draw picks the aim: 30 percent near the target, 50 percent on something that listens, 20
    // percent anywhere. If nothing listens, the second kind falls through to the third.
    const double pick = uniform(0, 1);
    if (pick < 0.3) {
        // With no target on the line the touch still goes to where one would be, at the middle of
        // the stage.
        const Point target =
            watch.targetSpot().value_or(Point{TW::STAGE_WIDTH / 2.0, TW::WRANGLE_Y});
        return {target.x + uniform(-40, 40), target.y + uniform(-40, 40)};
    }
    if (pick < 0.8) {
        if (auto spot = touchableSpot()) {
            return *spot;
        }
    }
    // Anywhere on the glass, also outside the stage when it is letterboxed.
    const engine::Viewport view = run.app().viewport();
    const platform::PixelSize size = run.window.drawableSize();
    const double scale = view.pixelScale();
    // Turns a pixel of the glass into stage units. With the stage's area starting at pixel 100 and
    // a scale of 2, pixel 50 becomes -25, which is left of the stage.
    return {(uniform(0, size.width) - view.area.x) / scale,
            (uniform(0, size.height) - view.area.y) / scale};
}

std::optional<Point> Monkey::touchableSpot() {
    std::vector<const DisplayObject*> found;
    gatherTouchable(run.app().stage(), found);
    if (found.empty()) {
        return std::nullopt;
    }
    // The gathered pointers are used at once. No frame may run between the gathering and this use,
    // as the game could remove the objects.
    const DisplayObject& object = *found[between(0, static_cast<int>(found.size()) - 1)];
    const Rect place = overlap(object.stageBounds(), screenOfStage());
    // Braces evaluate from left to right, so x takes its draw before y. As arguments of a function
    // the order would be open, and a seed could play differently with another compiler.
    return Point{uniform(place.x, place.right()), uniform(place.y, place.bottom())};
}

void Monkey::touchBurst() {
    // One finger most of the time, and up to five together.
    static constexpr std::array<double, MOST_FINGERS> HOW_MANY{50, 25, 12, 8, 5};
    // The weights add up to 100, so they read as percentages. The distribution yields 0 to 4,
    // hence the one added below.
    std::discrete_distribution<int> count(HOW_MANY.begin(), HOW_MANY.end());
    const int wanted = count(random) + 1;

    struct Touch {
        int finger;
        platform::TouchPhase phase;
        Point at;
    };
    std::vector<std::vector<Touch>> perFinger;
    // Fingers are taken from 1 upwards, so a burst of three always uses 1, 2 and 3, whether or not
    // some of them are already down.
    for (int finger = 1; finger <= MOST_FINGERS && static_cast<int>(perFinger.size()) < wanted;
         ++finger) {
        std::vector<Touch> own;
        Point at;
        // A finger still down from an earlier burst goes on from its last place without a second
        // Began, as a real one would.
        if (const auto held = fingers.find(finger); held != fingers.end()) {
            at = held->second;
        } else {
            at = chooseSpot();
            own.push_back({finger, platform::TouchPhase::Began, at});
        }
        // A tap trembles a little; a swipe goes far.
        const bool swipe = chance(0.2);
        for (int move = between(0, swipe ? 8 : 3); move > 0; --move) {
            at = swipe ? Point{at.x + uniform(-80, 80), at.y + uniform(-80, 80)}
                       : Point{at.x + uniform(-4, 4), at.y + uniform(-4, 4)};
            own.push_back({finger, platform::TouchPhase::Moved, at});
        }
        // In 8 of 100 cases the finger stays down after the burst. A held finger that neither
        // moves nor lifts has no reports at all, which the merging below allows for.
        if (!chance(0.08)) {
            own.push_back({finger, platform::TouchPhase::Ended, at});
        }
        perFinger.push_back(std::move(own));
    }

    // The fingers' reports interleaved, each finger's in its own order.
    std::vector<Touch> order;
    // Holds for each finger the index of its next report. Every round picks at random among the
    // fingers with reports left, so began, moved, ended of finger 1 and began, ended of finger 2
    // may come out as 1, 2, 2, 1, 1.
    std::vector<std::size_t> next(perFinger.size(), 0);
    while (true) {
        std::vector<std::size_t> open;
        for (std::size_t index = 0; index < perFinger.size(); ++index) {
            if (next[index] < perFinger[index].size()) {
                open.push_back(index);
            }
        }
        if (open.empty()) {
            break;
        }
        const std::size_t index = open[between(0, static_cast<int>(open.size()) - 1)];
        order.push_back(perFinger[index][next[index]++]);
    }

    note(fmt::format("{} fingers, {} reports", perFinger.size(), order.size()));
    for (const Touch& touch : order) {
        const sim::Spot spot = run.toScreen(touch.at.x, touch.at.y);
        run.application().touched({touch.finger, touch.phase, spot.x, spot.y});
        // The map follows what was sent, report by report, because later bursts and liftAll() take
        // it for the true state of the glass.
        if (touch.phase == platform::TouchPhase::Ended) {
            fingers.erase(touch.finger);
        } else {
            fingers[touch.finger] = touch.at;
        }
        // Now and then several reports arrive within one frame.
        if (chance(0.6)) {
            frame();
        }
    }
    pass(uniform(0, 0.2));
}

void Monkey::tapSomething() {
    const Point at = chooseSpot();
    note(fmt::format("tap at {:.0f},{:.0f}", at.x, at.y));
    tapAt(at);
    pass(uniform(0, 0.3));
}

void Monkey::tapAt(Point stage) {
    const sim::Spot spot = run.toScreen(stage.x, stage.y);
    // The press and the release are each followed by a frame, so the game meets them in separate
    // frames.
    run.touchDown(spot.x, spot.y, MOST_FINGERS + 1);
    frame();
    run.touchUp(spot.x, spot.y, MOST_FINGERS + 1);
    frame();
}

void Monkey::tapOn(const DisplayObject& object) {
    // Aims at where the object is now, even if that is off the screen, so a row of the market must
    // be scrolled into view first.
    tapAt(object.stageBounds().center());
}

void Monkey::dragOrScroll() {
    // Mostly up and down the market's list, else anywhere and any way.
    Point from = chooseSpot();
    if (HudBottom::exists() && !HudBottom::i()._is_down && chance(0.6)) {
        // Only the part of the list on the screen counts. If there is none, the first random spot
        // stays.
        const Rect list = overlap(HudBottom::i().container->stageBounds(), screenOfStage());
        if (!list.empty()) {
            from = {uniform(list.x, list.right()), uniform(list.y, list.bottom())};
        }
    }
    const bool upright = chance(0.7);
    const Point to = upright ? Point{from.x + uniform(-10, 10), from.y + uniform(-400, 400)}
                             : Point{from.x + uniform(-300, 300), from.y + uniform(-300, 300)};
    const double seconds = uniform(0.05, 0.8);
    note(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f} in {:.2f} s", from.x, from.y, to.x, to.y,
                     seconds));
    const int finger = MOST_FINGERS + 2;
    const sim::Spot start = run.toScreen(from.x, from.y);
    run.touchDown(start.x, start.y, finger);
    frame();
    // At least one move is sent, however short the drag. With four steps the finger is at 0.25,
    // 0.5, 0.75 and 1 of the way, so it has reached the end before it lifts.
    const long steps = std::max(1L, std::lround(seconds / sim::Driver::FRAME_SECONDS));
    for (long each = 1; each <= steps; ++each) {
        const double done = static_cast<double>(each) / static_cast<double>(steps);
        const sim::Spot spot =
            run.toScreen(std::lerp(from.x, to.x, done), std::lerp(from.y, to.y, done));
        run.touchMove(spot.x, spot.y, finger);
        frame();
    }
    const sim::Spot end = run.toScreen(to.x, to.y);
    run.touchUp(end.x, end.y, finger);
    pass(uniform(0, 1.5));
}

void Monkey::liftAll() {
    note(fmt::format("lift {} fingers", fingers.size()));
    // All the lifts arrive before a single frame. The map is emptied after the loop, as the loop
    // reads the places from it.
    for (const auto& [finger, at] : fingers) {
        const sim::Spot spot = run.toScreen(at.x, at.y);
        run.touchUp(spot.x, spot.y, finger);
    }
    fingers.clear();
    frame();
}

void Monkey::shop() {
    const MarketSection& section =
        HudBottom::sections.at(between(0, static_cast<int>(HudBottom::sections.size()) - 1));
    note(fmt::format("shop in {}", section.name));
    if (!openMarket(section.name)) {
        return;
    }
    // The market and its rows are looked up again after every wait: a prestige may rebuild them.
    for (int purchase = between(1, 8); purchase > 0; --purchase) {
        if (!marketOpenOn(section.name) || HudBottom::i().items_order->empty()) {
            return;
        }
        const auto& order = *HudBottom::i().items_order;
        // The first rows are what a player can mostly afford.
        const int last = static_cast<int>(order.size()) - 1;
        // In 60 percent of cases one of the first five rows, or fewer in a short list: three rows
        // give last 2, so 0 to 2. The id is copied because showRow() lets frames pass, after which
        // the order may be another.
        const std::string id =
            order.at(chance(0.6) ? between(0, std::min(last, 4)) : between(0, last));
        if (!showRow(id)) {
            return;
        }
        // showRow() has just found this row and no frame has run since, so the pointer is not null
        // and still holds up to the tap.
        const MarketItem& row = *HudBottom::i().currentRow(id);
        const PriceButton* button = row.btn.get();
        // Each extra button that shows and takes touches replaces the choice with a chance of 40
        // percent, so later ones win. With two of them the second is tapped in 40 percent, the
        // first in 24 and the main one in 36.
        for (const auto& more : row.btnx) {
            if (more->touchable && more->alpha > 0 && chance(0.4)) {
                button = more.get();
            }
        }
        note("buy " + id);
        tapOn(*button->face);
        pass(uniform(0, 0.4));
    }
}

bool Monkey::marketOpenOn(const std::string& section) const {
    // The order matters: each test guards the ones after it, as the game and the market are asked
    // only once they exist. The last one lets shop() read the list of rows without a check of its
    // own.
    return run.isRunning() && Game::exists() && !run.game().vars.run_ended && HudBottom::exists() &&
           !HudBottom::i()._is_down && HudBottom::i().currentSection == section &&
           HudBottom::i().items_order != nullptr;
}

bool Monkey::openMarket(const std::string& section) {
    if (!run.isRunning() || !Game::exists() || !HudBottom::exists() ||
        HudBottom::i().btn_section.empty()) {
        return false;
    }
    if (!marketOpenOn(section)) {
        // An unknown section makes at() throw, which play() reports as a fault.
        tapOn(*HudBottom::i().btn_section.at(section));
        pass(0.8);
    }
    // Asks the game again, since a tap on the tab does not prove that the market opened.
    return marketOpenOn(section);
}

bool Monkey::showRow(const std::string& id) {
    const MarketItem* row = HudBottom::i().currentRow(id);
    if (row == nullptr) {
        return false;
    }
    engine::ScrollContainer& list = *HudBottom::i().container;
    // A row near the end cannot come to the top: at 900 with a greatest position of 700 the list
    // stops at 700.
    list.setVerticalScrollPosition(std::min(row->y, list.maxVerticalScrollPosition()));
    list.validate();
    pass(0.1);
    return marketOpenOn(HudBottom::i().currentSection) && HudBottom::i().currentRow(id) != nullptr;
}

void Monkey::lookAtScreen() {
    note("look at the screen");
    run.draw();
}

// The game's own ways

void Monkey::switchLanguage() {
    const std::string code = LANGUAGES.at(between(0, static_cast<int>(LANGUAGES.size()) - 1));
    if (chance(0.5) && HudTop::exists() && HudTop::i().settingsIcon) {
        // As a player does: the settings, their language icon, a language of the list.
        note("language through the settings");
        tapOn(*HudTop::i().settingsIcon);
        pass(0.8);
        if (!HudSettings::exists() || !HudSettings::i().isOpen()) {
            return;
        }
        tapOn(*HudSettings::i().i18n_img);
        pass(0.8);
        // Null or closed if the tap brought up no list, and then the step ends quietly.
        AlertPaper* picker = run.game().vars.ap.get();
        if (picker == nullptr || !picker->isOpen()) {
            return;
        }
        const auto buttons = picker->sub_container->childrenOf<Btn>();
        if (!buttons.empty()) {
            const Btn& chosen = *buttons[between(0, static_cast<int>(buttons.size()) - 1)];
            note("language button " + chosen.name);
            tapOn(chosen);
        }
        return pass(uniform(0.1, 1));
    }
    note("language " + code);
    // This way goes past the screens and sets the language directly. A code without an asset is
    // noted but changes nothing.
    if (const GameObject* entry = Game::getAsset(code + "_la")) {
        Language::updatedLanguage(*entry);
    }
    pass(uniform(0, 0.5));
}

void Monkey::prestige() {
    if (!Game::exists() || run.game().vars.run_ended) {
        return;
    }
    if (chance(0.7)) {
        // Through the prestige row of the skills and the confirming taps of its popup.
        note("prestige through the market");
        if (openMarket("Skill") && showRow(Skill::PRESTIGE)) {
            tapOn(*HudBottom::i().currentRow(Skill::PRESTIGE)->btn->face);
            pass(0.6);
            const auto popups = run.game().alertLayer->childrenOf<PrestigeDetail>();
            if (!popups.empty()) {
                const auto buttons = popups.back()->sub_container->childrenOf<Btn>();
                // The taps go to the last button of the topmost popup found, up to four times, and
                // its place is read anew for each.
                for (int tap = 0; tap < 4 && !buttons.empty(); ++tap) {
                    tapOn(*buttons.back());
                }
            }
        }
        // Half of the tries through the market end here. The others go on to the direct order
        // below, which works whether or not the taps led anywhere.
        if (!Game::exists() || run.game().vars.run_ended || chance(0.5)) {
            return pass(uniform(0, 3));
        }
    }
    // At least 1, so that the order carries an award even when there is no mana to gain.
    const double award = std::max(1.0, Mana::getManaTotal());
    note(fmt::format("prestige for {}", award));
    GameObject order({{"id", Skill::PRESTIGE}, {"prestige", award}});
    order.purchase();
    pass(uniform(0, 3));
}

void Monkey::riches() {
    Player& player = run.player();
    // Enough for the next rows, now and then far more than the game would ever give.
    const double gold = std::pow(10, uniform(2, chance(0.1) ? 300 : 40));
    const int pearls = between(10, 5000);
    const int mana = between(0, 500);
    note(fmt::format("riches: {:.3g} gold, {} pearls, {} mana", gold, pearls, mana));
    player.addGold(gold);
    player.addPearl(pearls);
    player.addMana(mana);
    pass(uniform(0, 0.6));
}

void Monkey::startAgain() {
    ++restartCount;
    // The game started anew knows no fingers. If they stayed in the map, the next burst would send
    // moves for a finger whose Began it had not seen.
    fingers.clear();
    if (chance(0.5)) {
        note("quit and start again");
        run.restart();
    } else {
        note("killed and started again");
        run.kill();
        run.launch();
    }
    // Waits here so that lookAround() and the watch find a game after the step.
    run.waitForGame();
}

void Monkey::becomeVeteran() {
    // The record of one who has played for years: every deckhand, skill and power, and a level
    // where the numbers run out of room.
    if (!Game::exists() || run.game().vars.run_ended) {
        return;
    }
    if (!run.isActive()) {
        run.activate();
    }
    note("start again as a veteran");
    fillLongRun(run);
    // One draw serves both, so the highest level is not below the current one.
    run.player().level = run.player().level_max = between(150, 5000);
    // Must come before the restart, which is there to make the game load this record. The restart
    // follows even if the saving failed.
    if (!run.player().saveUser(true)) {
        // A record that the game holds to be damaged, or a restore on its way, is not written.
        note("the veteran's record was not saved");
    }
    ++restartCount;
    fingers.clear();
    run.restart();
    run.waitForGame();
}

double Monkey::uniform(double from, double to) {
    // The upper end is left out, and from must not be above to.
    return std::uniform_real_distribution<double>(from, to)(random);
}

int Monkey::between(int from, int to) {
    // Both ends are included, so an index into a list needs its size less one, and an empty list
    // must be ruled out before.
    return std::uniform_int_distribution<int>(from, to)(random);
}

bool Monkey::chance(double probability) {
    // The draw is below 1, so a probability of 1 always holds and 0 never does.
    return uniform(0, 1) < probability;
}

} // namespace game::testing
