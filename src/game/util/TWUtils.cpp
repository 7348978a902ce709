/*
 * Gives clock readings, random whole numbers, platform checks and named timers on top of the host
 * and the game's shared objects. The timers share a map from each name to the handle last
 * scheduled under it, through which a call can be cancelled later.
 */
#include "game/util/TWUtils.h"

#include "game/Game.h"
#include "game/TW.h"
#include "platform/Clock.h"
#include "platform/System.h"

#include <cmath>

namespace game::TWUtils {

namespace {

// Adding 1 to the span makes `high` reachable: from 1 to 3, a draw of 0.5 gives 1 + floor(1.5) =
// 2, and a draw of 0.9 gives 3.
int between(base::Random& chance, int low, int high) {
    return toInt32(low + std::floor(chance.next() * (1.0 + high - low)));
}

} // namespace

int time() {
    return toInt32(roundHalfUp(mtime() / 1000));
}

double mtime() {
    return host().clock.nowMs();
}

int getDayStart() {
    const auto now = static_cast<std::int64_t>(std::floor(mtime() / 1000));
    return static_cast<int>(host().clock.dayStart(now));
}

int randInt(int low, int high) {
    return between(TW::i().playChance, low, high);
}

int randLook(int low, int high) {
    return between(TW::i().looksChance, low, high);
}

bool isDesktop() {
    return host().system.kind() == platform::SystemKind::Desktop;
}

bool isAndroid() {
    return host().system.kind() == platform::SystemKind::Android;
}

std::string sdkToVersion(int apiLevel) {
    constexpr int OLDEST = 5;
    constexpr std::array NAMES{"2.0",     "2.0.1",   "2.1.x",   "2.2.x", "2.3.0-2",
                               "2.3.3-4", "3.0.x",   "3.1.x",   "3.2",   "4.0.0-2",
                               "4.0.3-4", "4.1.0-1", "4.2.0-2", "4.3",   "4.4",
                               "4.4W",    "5.0",     "5.1",     "6.0"};
    // The names run without a gap from level 5 to 23, so level 21 reads index 16, "5.0". Levels
    // outside give "N/A".
    const bool known = apiLevel >= OLDEST && apiLevel < OLDEST + std::ssize(NAMES);
    return known ? NAMES[apiLevel - OLDEST] : "N/A";
}

void delayIt(std::string_view name, Action action, double seconds, const DelayOptions& options) {
    // Must come before the assignment below, which overwrites the only handle to the earlier call.
    if (options.kill) {
        removeDelayed(name);
    }
    Game::i().vars.delayed_calls[std::string(name)] =
        frameClock().delay(seconds, std::move(action), options.repeat);
}

void removeDelayed(std::string_view name) {
    const auto& calls = Game::i().vars.delayed_calls;
    if (const auto found = calls.find(name); found != calls.end()) {
        frameClock().remove(found->second);
    }
}

} // namespace game::TWUtils
