#pragma once

#include "base/Url.h"

#include <string>

namespace game {

/// A client of the Measurement Protocol, version 1. Hits are sent without waiting for an answer,
/// and dropped when they come faster than the protocol allows.
class Tracker {
public:
    Tracker(std::string url, const std::string& property);

    /// Adds a field to every later hit.
    void set(const std::string& field, const std::string& value);

    void event(const std::string& category, const std::string& action, const std::string& label,
               int value);
    void item(const std::string& transactionId, const std::string& name, double price,
              const std::string& code);

private:
    static constexpr double BUCKET_SIZE = 20;

    void send(const base::FormFields& hit);

    std::string url;
    base::FormFields commonFields;
    /// What the bucket held after the last hit that went out, and when that was.
    double hitsLeft = BUCKET_SIZE;
    double lastHitAt = 0;
};

} // namespace game
