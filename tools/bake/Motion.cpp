/*
 * Turns a JSON description into sorted keys and reads values between them. The constructor checks
 * the description and hands each pose to addPose, which files its values by piece and channel.
 * Later, pose maps a frame number to a time from 0 to 1 and has valueAt interpolate every track.
 */
#include "Motion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

// Keeps frame numbers, which count from 0, within the four digits that Source gives them.
constexpr int MAX_FRAMES = 10000;
/// A frame this close to a key is on it, whatever the rounding of its time.
constexpr double INSTANT = 1e-9;

// From the share of time passed between two keys to the share of the change made: at 0.25, "in"
// gives 0.0625 and "out" 0.4375. "step" holds the old value until the next key.
const std::map<std::string, double (*)(double)> EASES = {
    {"smooth", [](double t) { return (1 - std::cos(t * std::numbers::pi)) / 2; }},
    {"linear", [](double t) { return t; }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return t * (2 - t); }},
    {"step", [](double) { return 0.0; }},
};

} // namespace

Motion::Motion(const Json& description) {
    expectKeys(description, {"frames", "loop", "name", "hide", "poses"});
    frames_ = description.value("frames", 0);
    if (frames_ < 1 || frames_ > MAX_FRAMES)
        throw std::runtime_error("\"frames\" must be from 1 to " + std::to_string(MAX_FRAMES));
    loop_ = description.value("loop", false);
    hidden_ = description.value("hide", hidden_);
    if (description.contains("name"))
        prefix_ = description["name"].get<std::string>();
    for (const Json& pose : description.value("poses", Json::array()))
        addPose(pose);
}

void Motion::addPose(const Json& pose) {
    // The default is out of range, so a missing time is refused too.
    const double at = pose.value("at", -1.0);
    if (at < 0 || at > 1)
        throw std::runtime_error("a pose needs an \"at\" from 0 to 1");
    const std::string ease = pose.value("ease", "smooth");
    if (!EASES.contains(ease))
        throw std::runtime_error("unknown ease \"" + ease + '"');

    for (const auto& [piece, channels] : pose.items()) {
        if (piece == "at" || piece == "ease")
            continue;
        expectKeys(channels,
                   {"x", "y", "rotate", "skewX", "scaleX", "scaleY", "scale", "opacity", "dash"});
        for (const auto& [channel, value] : channels.items()) {
            // Keys of equal time stay in the order given, which makes a jump: the first is led up
            // to, the last holds from there.
            Track& track = tracks_[piece][channel];
            track.insert(std::ranges::upper_bound(track, at, {}, &Key::at),
                         {at, value.get<double>(), EASES.at(ease)});
        }
    }
}

Pose Motion::pose(int frame) const {
    // A loop leaves out time 1, where its next round starts: four frames fall on 0, 0.25, 0.5 and
    // 0.75.
    const int steps = loop_ ? frames_ : frames_ - 1;
    const double time = steps == 0 ? 1 : double(frame) / steps;
    Pose result{.hidden = hidden_};
    for (const auto& [piece, channels] : tracks_)
        for (const auto& [channel, track] : channels)
            result.pieces[piece][channel] = valueAt(track, time);
    return result;
}

double Motion::valueAt(const Track& track, double time) const {
    const auto next = std::ranges::upper_bound(track, time + INSTANT, {}, &Key::at);
    const bool beforeFirst = next == track.begin();
    const bool afterLast = next == track.end();
    if (!loop_ && (beforeFirst || afterLast))
        return beforeFirst ? track.front().value : track.back().value;

    // In a loop the last key of one round leads to the first of the next.
    const Key& from = beforeFirst ? track.back() : *(next - 1);
    const Key& to = afterLast ? track.front() : *next;
    // In a loop with keys at 0.2 and 0.8, time 0.1 lies between -0.2 and 0.2, three quarters of
    // the way.
    const double start = beforeFirst ? from.at - 1 : from.at;
    const double end = afterLast ? to.at + 1 : to.at;
    return std::lerp(from.value, to.value, to.ease((time - start) / (end - start)));
}

} // namespace bake
