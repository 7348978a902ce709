#pragma once

#include "game/Singleton.h"
#include "game/util/Tracker.h"

#include <optional>

namespace game {

/// Analytics: a handful of game events, each with the campaign that the installation came from.
/// Without a tracker it sends nothing. It lives for the whole run.
class GA : public engine::Owner, public Singleton<GA> {
public:
    GA();

    void trackEvent(const std::string& category, const std::string& action,
                    const std::string& label = {}, int value = 0);

    bool hasAttribution() const { return attributionStarted; }
    /// The install referrer as a URL query; empty when it is not known.
    const std::string& getReferrer();

    std::optional<Tracker> tracker;

private:
    /// Turns the referrer into campaign fields, once.
    void checkRef();

    bool attributionStarted = false;
    std::string ref;
};

} // namespace game
