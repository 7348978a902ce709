/*
 * Searches a running game for states that must not occur and describes the first one found in a
 * line of text. look() asks four checks in turn: error posts, the player's and target's numbers,
 * the display trees, and the target on the line. The last check depends on played(), which has to
 * be told of each frame, because it adds up how long the target could not be hit. That time, the
 * last phase and the count of posts already read are kept between calls, so one Watch should
 * follow one run from start to end.
 */
#include "Watch.h"

#include "base/Json.h"
#include "game/display/AlertPaper.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Player.h"
#include "game/model/Wrangle.h"
#include "game/util/GameImage.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string_view>

namespace game::testing {

namespace {

/// From the stage down to the object.
std::string pathOf(const DisplayObject& object) {
    // Built from the object upwards, each parent put in front, so an object B within A reads
    // "A/B".
    std::string path = typeName(object);
    for (const Sprite* above = object.parent(); above != nullptr; above = above->parent()) {
        path = typeName(*above) + "/" + path;
    }
    return path;
}

/// The first number in the value that is not finite, with its place.
std::optional<std::string> nonFinite(const Value& value, const std::string& place) {
    // number() gives null for a value of another kind, which then falls through to the map and
    // list branches. The place grows on the way down: entry 2 of a list under key "a" of "player"
    // is named "player.a[2]".
    if (const double* number = value.number(); number != nullptr && !std::isfinite(*number)) {
        return fmt::format("{} is {}", place, *number);
    }
    if (const Map* map = value.map()) {
        for (const auto& [key, inner] : *map) {
            // A time that is NaN until the first purchase.
            if (key == "last_purchased") {
                // The key is skipped at whatever depth it occurs, along with anything beneath it.
                continue;
            }
            if (auto found = nonFinite(inner, place + "." + key)) {
                return found;
            }
        }
    }
    if (const List* list = value.list()) {
        for (std::size_t index = 0; index < list->size(); ++index) {
            if (auto found = nonFinite((*list)[index], fmt::format("{}[{}]", place, index))) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// The counterpart of nonFinite for plain numbers that do not sit in a Value.
std::optional<std::string> nonFiniteNumber(double number, std::string_view place) {
    if (std::isfinite(number)) {
        return std::nullopt;
    }
    return fmt::format("{} is {}", place, number);
}

/// A text that shows a number that is none, as a word of its own.
bool showsNonNumber(std::string_view text) {
    // A match counts only with no letter or digit on either side. In "banana", "nan" is found at
    // 2, but the "a" before it rules it out; in "x nan" it counts. The search goes on from the
    // next character, so a rejected match does not hide a later one.
    for (const std::string_view word : {"nan", "NaN", "-nan", "inf", "-inf", "Infinity"}) {
        for (std::size_t at = text.find(word); at != std::string_view::npos;
             at = text.find(word, at + 1)) {
            const auto boundary = [](char letter) {
                // isalnum is undefined for negative values, which a plain char can hold for bytes
                // of UTF-8 text, hence the cast.
                return std::isalnum(static_cast<unsigned char>(letter)) == 0;
            };
            const std::size_t end = at + word.size();
            if ((at == 0 || boundary(text[at - 1])) &&
                (end == text.size() || boundary(text[end]))) {
                return true;
            }
        }
    }
    return false;
}

// Goes depth first and tests an object before its children, so a bad number is reported at the
// highest object that has it on the first branch where one turns up.
std::optional<std::string> lookAtTree(const DisplayObject& object) {
    const std::pair<double, const char*> numbers[] = {
        {object.x, "x"},
        {object.y, "y"},
        {object.pivotX, "pivotX"},
        {object.pivotY, "pivotY"},
        {object.scaleX, "scaleX"},
        {object.scaleY, "scaleY"},
        {object.rotation, "rotation"},
        {object.alpha, "alpha"},
    };
    for (const auto& [number, name] : numbers) {
        if (!std::isfinite(number)) {
            return fmt::format("{} has {} {}", pathOf(object), name, number);
        }
    }
    if (const auto* text = dynamic_cast<const NiceText*>(&object);
        text != nullptr && showsNonNumber(text->getText())) {
        return fmt::format("{} shows \"{}\"", pathOf(object), text->getText());
    }
    if (const auto* group = dynamic_cast<const Sprite*>(&object)) {
        for (const DisplayPtr& child : group->children()) {
            if (auto found = lookAtTree(*child)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

/// The child of the game root that holds the object, or null when it lies elsewhere.
const DisplayObject* layerOf(const DisplayObject& object, const Game& game) {
    // Climbs until the parent is the game or there is none. The game itself and objects outside it
    // end at a root without a parent, and so give null.
    const DisplayObject* layer = &object;
    while (layer->parent() != nullptr && layer->parent() != &game) {
        layer = layer->parent();
    }
    return layer->parent() == &game ? layer : nullptr;
}

// Recognised by its traits: an image directly under the game, with something in touched, and at
// least as large as the stage.
bool isTapCatcher(const DisplayObject& object, const Game& game) {
    return object.parent() == &game && dynamic_cast<const GameImage*>(&object) != nullptr &&
           object.touched.size() > 0 && object.bounds().width >= TW::STAGE_WIDTH &&
           object.bounds().height >= TW::STAGE_HEIGHT;
}

} // namespace

std::string typeName(const DisplayObject& object) {
    // On a reference to a polymorphic object typeid gives the class it really has, not
    // DisplayObject.
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must go back through free. On failure
    // the status is not 0 and the mangled name is used instead.
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? plain.get() : mangled;
    // Only a leading namespace goes: "game::A" becomes "A", while "game::testing::A" keeps
    // "testing::A".
    for (const std::string_view space : {"game::", "engine::"}) {
        if (name.starts_with(space)) {
            name.erase(0, space.size());
        }
    }
    return object.name.empty() ? name : name + " \"" + object.name + "\"";
}

// Frames out of play leave both the timer and the phase as they were, so time under an overlay
// does not count as time without a target.
void Watch::played(double seconds) {
    if (!inPlay()) {
        return;
    }
    const Wrangle* target = run.game().wrangle.get();
    const Phase now{target, target->alive, target->ready};
    // A catch that empties the health as the target gets ready goes from one transition to the
    // next, and each is timed on its own.
    if ((now.alive && now.ready) || now != phase) {
        withoutTarget = 0;
    } else {
        withoutTarget += seconds;
    }
    // The pointer in the phase serves for comparison only and is not followed later, when its
    // target may be gone.
    phase = now;
}

// The order matters: the game is touched only once it is known to exist. A true result also
// promises that wrangle is not null, which played() and targetSpot() rely on.
bool Watch::inPlay() const {
    return run.isRunning() && run.isActive() && Game::exists() && run.game().wrangle &&
           run.app().overlay().children().empty() && !run.game().vars.run_ended;
}

std::optional<Point> Watch::targetSpot() const {
    if (!inPlay()) {
        return std::nullopt;
    }
    const Wrangle& target = *run.game().wrangle;
    if (!target.alive || !target.ready) {
        return std::nullopt;
    }
    // One of its two pictures waits off the stage while the other shows.
    const Rect screen{0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)};
    // A visible picture centred on the screen wins at once. Failing that, the first visible one
    // off the screen is returned, so that lookAtLine() can say where it stands; nothing means that
    // no picture is visible.
    std::optional<Point> shown;
    for (const auto& clip : target.childrenOf<GameMovieClip>()) {
        if (clip->visible && clip->alpha > 0) {
            const Point centre = clip->stageBounds().center();
            if (screen.contains(centre)) {
                return centre;
            }
            shown = shown.value_or(centre);
        }
    }
    return shown;
}

std::optional<std::string> Watch::look() {
    if (!run.isRunning()) {
        return std::nullopt;
    }
    // The list is built before the loop starts, so all four checks run on each call, and their
    // order decides which finding is returned.
    for (auto found : {lookAtReports(), lookAtNumbers(), lookAtStage(), lookAtLine()}) {
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Watch::lookAtNumbers() {
    if (!Game::exists() || !Player::exists()) {
        return std::nullopt;
    }
    Player& player = run.player();
    Map record = player.toMap();
    // The server's id is NaN until it has given one.
    record.erase("id");
    if (auto found = nonFinite(Value(std::move(record)), "player")) {
        return found;
    }
    // These are computed from the record and can fail to be finite even when each stored number
    // is.
    const std::pair<double, const char*> totals[] = {
        {player.dmgTotal(), "the tap damage"},
        {player.rpsTotal(), "the deckhands' RPS"},
        {Player::heroSpeed(), "the deckhands' speed"},
    };
    for (const auto& [number, name] : totals) {
        if (auto found = nonFiniteNumber(number, name)) {
            return found;
        }
    }
    const GameVars& vars = run.game().vars;
    for (const auto* table : {&vars.multipliers, &vars.temp_multipliers}) {
        for (const auto& [name, factor] : *table) {
            if (auto found = nonFiniteNumber(factor, "the multiplier " + name)) {
                return found;
            }
        }
    }
    if (const Wrangle* target = run.game().wrangle.get()) {
        const std::pair<double, const char*> figures[] = {
            {target->hp, "hp"}, {target->hp_orig, "hp_orig"}, {target->gold, "gold"}};
        for (const auto& [number, name] : figures) {
            if (auto found =
                    nonFiniteNumber(number, fmt::format("the target {}'s {}", target->id, name))) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Watch::lookAtStage() {
    // The overlay is a tree of its own, not reached from the stage.
    if (auto found = lookAtTree(run.app().stage())) {
        return found;
    }
    return lookAtTree(run.app().overlay());
}

std::optional<std::string> Watch::lookAtLine() {
    if (!Game::exists() || !run.app().overlay().children().empty()) {
        return std::nullopt;
    }
    Game& game = run.game();
    // Has to come before any use of inPlay(), which is false without a target and would hide this
    // finding.
    if (!game.wrangle) {
        return "no target was ever brought to the line";
    }
    const auto& onLine = game.wrangleGroup->children();
    // The line must hold exactly one object, the game's current target. The size is tested first,
    // so front() is not called on an empty list.
    if (onLine.size() != 1 || onLine.front() != game.wrangle) {
        return fmt::format(
            "the line holds {} objects, and the target {} is {}", onLine.size(), game.wrangle->id,
            game.wrangle->parent() == game.wrangleGroup.get() ? "among them" : "not on it");
    }
    if (withoutTarget > MOST_SECONDS_WITHOUT_TARGET) {
        return fmt::format(
            "for {:.1f} s of play the target {} could not be hit (alive {}, ready {})",
            withoutTarget, game.wrangle->id, game.wrangle->alive, game.wrangle->ready);
    }
    const std::optional<Point> spot = targetSpot();
    // targetSpot() gives nothing for three reasons. Ruling out two here, not in play and not ready
    // to be hit, leaves only a missing picture for the test below.
    if (!inPlay() || !game.wrangle->alive || !game.wrangle->ready) {
        return std::nullopt;
    }
    if (!spot) {
        return fmt::format("the target {} stands ready but shows no picture", game.wrangle->id);
    }
    const Rect screen{0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)};
    if (!screen.contains(*spot)) {
        return fmt::format("the target {} stands off the screen, at {:.0f}, {:.0f}",
                           game.wrangle->id, spot->x, spot->y);
    }
    // A tap there reaches the catcher, unless something meant to be touched lies above it: a coin,
    // a pickup, the open market or a popup.
    DisplayObject* hit = run.app().stage().hitTest(*spot);
    if (hit == nullptr) {
        return fmt::format("a tap on the target {} reaches nothing", game.wrangle->id);
    }
    if (isTapCatcher(*hit, game)) {
        return std::nullopt;
    }
    const DisplayObject* layer = layerOf(*hit, game);
    // HudBottom may cover the target only while _is_down is false; when it is down, a hit on it is
    // a finding.
    const bool meant = layer == game.goldLayer.get() || layer == game.alertLayer.get() ||
                       layer == game.topLayer.get() ||
                       (layer == &HudBottom::i() && !HudBottom::i()._is_down);
    if (!meant) {
        return fmt::format("a tap on the target {} lands on {}", game.wrangle->id, pathOf(*hit));
    }
    return std::nullopt;
}

std::optional<std::string> Watch::lookAtReports() {
    const auto& posts = run.network.posts;
    // postsSeen carries over, so each post is read once. A post with an error returns before the
    // step forward, and is therefore found again at the next look.
    for (; postsSeen < posts.size(); ++postsSeen) {
        const platform::HttpPost& post = posts[postsSeen];
        // Matches the parameter's whole value, in the middle or at the end of the address:
        // "what=e&a=1" passes, "what=ex" does not.
        if (post.url.find("what=e&") == std::string::npos && !post.url.ends_with("what=e")) {
            continue;
        }
        for (const auto& [key, value] : post.form) {
            if (key != "json") {
                continue;
            }
            const Value body = base::parseJson(value).value_or(Value());
            // Only a report whose msg is text counts as an error.
            if (const Value& details = body["data"]; details["msg"].text() != nullptr) {
                return fmt::format("the game reported an error: {} ({})", details["msg"].toText(),
                                   post.url);
            }
        }
    }
    return std::nullopt;
}

} // namespace game::testing
