#pragma once

#include "game/Prelude.h"

namespace game {

class GameObject;

/// The rules of one achievement: a figure of the player's record, and a ladder of tiers that are
/// handed in for pearls. Its catalogue entry owns it.
class Achievement {
public:
    explicit Achievement(const GameObject& asset) : asset(asset) {}

    /// The threshold last handed in, or 0.
    double UserAchievement() const;
    /// The tiers handed in; with `plusOne`, the number of the tier in progress.
    int completed(bool plusOne = false) const;
    int total() const;

    /// The tier in progress, with its `id` and `rewards`; the last one when all are handed in.
    const Value& amountArrayCurrent() const;
    double amountNeeded() const;
    /// The figure as it stands; from the cache it may be up to 100 ms old.
    double amountHaveDynamic(bool useCache = false);
    /// The figure, up to what is needed.
    double amountHave(bool useCache = true);

    /// Why the tier cannot be handed in; empty when it can.
    std::string refusal();
    void handIn();
    /// Tells the games service, on Android.
    void publish() const;

private:
    const Map& tiers() const;
    double measure() const;
    double measureGroup(const std::string& group) const;

    const GameObject& asset;
    double amount_have_dynamic = 0;
    double amount_have_dynamic_mtime = 0;
};

} // namespace game
