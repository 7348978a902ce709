/*
 * Posts analytics hits as form fields, each made of the common fields followed by its own. Every
 * hit passes through one token bucket, which decides whether it goes out or is dropped. The client
 * id is read from storage, or made and stored, during construction, so the host's services must be
 * ready by then.
 */
#include "game/util/Tracker.h"

#include "game/TW.h"
#include "game/util/TWUtils.h"
#include "platform/Clock.h"
#include "platform/Network.h"
#include "platform/Storage.h"

#include <fmt/core.h>

#include <cmath>
#include <tuple>

namespace game {

namespace {

constexpr double REFILL_MS = 500;
const char* const CLIENT_ID_ITEM = "_ga";

std::string randomUuid() {
    const std::uint64_t high = host().clock.randomSeed();
    const std::uint64_t low = host().clock.randomSeed();
    // The fixed 4 marks a random UUID of version 4. Shifting by 50 leaves 14 bits, so setting
    // 0x8000 makes the fourth group start with 8, 9, a or b, as the variant requires.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32U, (high >> 16U) & 0xFFFFU,
                       high & 0xFFFU, (low >> 50U) | 0x8000U, low & 0xFFFF'FFFF'FFFFU);
}

std::string clientId() {
    using Status = platform::Storage::Status;
    const auto stored = host().storage.read(CLIENT_ID_ITEM);
    if (stored.status == Status::Found && !stored.bytes.empty()) {
        return std::string(base::asText(stored.bytes));
    }
    std::string id = randomUuid();
    // An item that could not be read may still be whole, so it is not overwritten; the new id then
    // serves this run only.
    if (stored.status != Status::Unreadable) {
        // If it cannot be kept, the next run is counted as another client, and that is all.
        std::ignore = host().storage.write(CLIENT_ID_ITEM, base::toBytes(id));
    }
    return id;
}

} // namespace

Tracker::Tracker(std::string url, const std::string& property)
    : url(std::move(url)), commonFields{
                               {"v", "1"}, {"tid", property}, {"cid", clientId()}, {"ds", "web"}} {}

void Tracker::set(const std::string& field, const std::string& value) {
    // Appends without replacing, so a field set twice is sent twice.
    commonFields.emplace_back(field, value);
}

void Tracker::event(const std::string& category, const std::string& action,
                    const std::string& label, int value) {
    base::FormFields hit{{"t", "event"}, {"ec", category}, {"ea", action}};
    if (!label.empty()) {
        hit.emplace_back("el", label);
    }
    hit.emplace_back("ev", std::to_string(value));
    send(hit);
}

void Tracker::item(const std::string& transactionId, const std::string& name, double price,
                   const std::string& code) {
    send({{"t", "item"},
          {"ti", transactionId},
          {"in", name},
          {"ip", base::numberText(price)},
          {"iq", "1"},
          {"ic", code}});
}

void Tracker::send(const base::FormFields& hit) {
    const double now = TWUtils::mtime();
    // The clock can be set back, and the absolute value keeps such a jump from draining the
    // bucket. With 3 left and 1200 ms gone, 2 are regained and this hit leaves 4.
    const double regained = std::floor(std::abs(now - lastHitAt) / REFILL_MS);
    const double available = std::min(hitsLeft + regained, BUCKET_SIZE);
    // A dropped hit changes neither the count nor the time, so the wait for the next token goes
    // on.
    if (available < 1) {
        return;
    }
    hitsLeft = available - 1;
    lastHitAt = now;

    platform::HttpPost post{.url = url, .form = commonFields};
    post.form.insert(post.form.end(), hit.begin(), hit.end());
    host().network.post(std::move(post), {});
}

} // namespace game
