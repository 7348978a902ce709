/*
 * Records where the chosen properties stand and where they are to go, then writes the values in
 * between on each apply. It holds plain pointers into the target, so apply must not run once the
 * target is gone.
 */
#include "engine/animation/Tween.h"

#include "engine/display/Image.h"

#include <cmath>

namespace engine {

Tween::Tween(DisplayObject& target, const TweenOptions& options) : ease(options.ease) {
    track(target.x, options.x);
    track(target.y, options.y);
    // Two tracks at this point mean that x and y both have goals, and in that order.
    if (options.control && tracks.size() == 2) {
        curve.emplace(Point{target.x, target.y}, *options.control,
                      Point{tracks[0].to, tracks[1].to});
        tracks[0].axis = &Point::x;
        tracks[1].axis = &Point::y;
    }
    track(target.scaleX, options.scale ? options.scale : options.scaleX);
    track(target.scaleY, options.scale ? options.scale : options.scaleY);
    track(target.rotation, options.rotation);
    track(target.alpha, options.alpha);
    if (options.shownWidth) {
        // Throws std::bad_cast when the target is not an Image.
        track(dynamic_cast<Image&>(target).shownWidth, options.shownWidth);
    }
}

void Tween::track(double& property, const std::optional<Goal>& goal) {
    if (goal) {
        // A relative goal of 10 on a property at 40 ends at 50.
        tracks.push_back({&property, property, goal->value + (goal->relative ? property : 0)});
    }
}

void Tween::apply(double progress) const {
    const double share = ease(progress);
    const Point onCurve = curve ? curve->at(share) : Point{};
    for (const Track& each : tracks) {
        *each.property =
            each.axis != nullptr ? onCurve.*each.axis : std::lerp(each.from, each.to, share);
    }
}

bool Tween::yieldTo(const Tween& later) {
    const auto taken = std::erase_if(tracks, [&](const Track& each) {
        return std::ranges::count(later.tracks, each.property, &Track::property) > 0;
    });
    // A tween that had no properties to begin with loses nothing here, so it plays on to its
    // onComplete.
    return taken > 0 && tracks.empty();
}

} // namespace engine
