/*
 * Works out where a player stands on a ladder of tiers and hands them in one at a time. Progress
 * rests on one stored number, the last threshold handed in; the completed count and the tier in
 * progress are derived from it and the catalogue on each call. measure reads the figure that is
 * set against the threshold, and amountHaveDynamic caches it. refusal has to be asked before
 * handIn, which checks nothing itself.
 */
#include "game/object/Achievement.h"

#include "game/model/Player.h"
#include "game/util/GooglePlayGameService.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

#include <cmath>

namespace game {

namespace {

constexpr double CACHE_MS = 100;

double thresholdOf(const Value& tier) {
    return tier["id"].toNumberOrZero();
}

} // namespace

double Achievement::UserAchievement() const {
    return Player::i().data.Achievement.get(asset.id).toNumberOrZero();
}

int Achievement::completed(bool plusOne) const {
    const double handedIn = UserAchievement();
    // With tiers 10, 50 and 100 and 50 handed in, the count is 2, and 3 with plusOne; at 100 both
    // give 3. Without the test for 0, a tier whose threshold reads as 0 would count before
    // anything was handed in.
    const auto count = std::count_if(tiers().begin(), tiers().end(), [&](const auto& tier) {
        return handedIn != 0 && thresholdOf(tier.second) <= handedIn;
    });
    return std::min(static_cast<int>(count) + (plusOne ? 1 : 0), total());
}

int Achievement::total() const {
    return static_cast<int>(tiers().size());
}

const Value& Achievement::amountArrayCurrent() const {
    static const Value none;
    // The completed count serves as a position here, so the catalogue must list the tiers by
    // rising threshold. An empty ladder would give position -1, hence the empty value.
    return total() == 0 ? none : tiers().begin()[completed(true) - 1].second;
}

double Achievement::amountNeeded() const {
    return thresholdOf(amountArrayCurrent());
}

double Achievement::amountHaveDynamic(bool useCache) {
    const double now = TWUtils::mtime();
    // A cached 0 counts as no cache, so a figure of 0 is measured on every call. The absolute
    // difference also expires the cache when the clock has gone back by 100 ms or more.
    if (!useCache || amount_have_dynamic == 0 ||
        std::abs(now - amount_have_dynamic_mtime) >= CACHE_MS) {
        amount_have_dynamic_mtime = now;
        amount_have_dynamic = measure();
    }
    return amount_have_dynamic;
}

double Achievement::amountHave(bool useCache) {
    return std::min(amountHaveDynamic(useCache), amountNeeded());
}

std::string Achievement::refusal() {
    if (const double have = amountHave(); have < amountNeeded()) {
        // The threshold as the catalogue writes it.
        return fmt::format("Need {} and I have {}.", amountArrayCurrent()["id"].toText(),
                           base::numberText(have));
    }
    return completed() == total() ? "It appears you've already handed this one in." : "";
}

void Achievement::handIn() {
    // The threshold is stored, not the figure: 730 against a tier of 500 stores 500, so a tier at
    // 700 still has to be handed in.
    const double threshold = amountNeeded();
    Player::i().data.Achievement[asset.id] = threshold;
}

void Achievement::publish() const {
    if (!TWUtils::isAndroid() || !asset.get("achievement_id")) {
        return;
    }
    const int most =
        asset.get("achievement_count") ? toInt32(asset.number("achievement_count")) : total();
    const int steps = std::min(completed(), most);
    Value& published = Player::i().attached["achievement_published"].ensureMap()[asset.id];
    // With no steps the earlier number stays, or becomes 0 when there was none.
    published = steps > 0 ? steps : published.toNumberOrZero();
    if (steps > 0) {
        GooglePlayGameService::i().completedAchievement(asset.text("achievement_id"), steps);
    }
}

const Map& Achievement::tiers() const {
    return asset.get("amount").entries();
}

double Achievement::measure() const {
    Player& player = Player::i();
    if (const std::string group = asset.text("calc_obj"); !group.empty()) {
        if (group == "Achievement" || player.data.has(group)) {
            return measureGroup(group);
        }
    } else if (const double value = player.number(asset.text("calc_var")); value != 0) {
        return asset.text("calc_what") == "value" ? value : 0;
    }
    return asset.text("calc_special") == "rps" ? player.rpsTotal(true) : 0;
}

double Achievement::measureGroup(const std::string& group) const {
    const OwnedItems& items = Player::i().data;
    const std::string what = asset.text("calc_what");
    if (group == "Achievement") {
        return what == "count" ? static_cast<double>(items.Achievement.size()) : 0;
    }

    const Value& subgroup = asset.get("calc_subgroup");
    const std::string field = asset.text("calc_var");
    double figure = 0;
    for (const auto& [id, record] : items.group(group)) {
        const GameObject* entry = record.asset();
        if (subgroup && (entry == nullptr || entry->get("subgroup") != subgroup)) {
            continue;
        }
        if (what == "count") {
            figure += 1;
        } else if (what == "sum" && !field.empty()) {
            figure += record.number(field);
        } else if (what == "sum") {
            // Without a named field, t is summed where count and t are both set, otherwise count.
            figure += record.number(record.get("count") && record.get("t") ? "t" : "count");
        }
    }
    return base::clampFinite(figure);
}

} // namespace game
