#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/Tween.h"

namespace engine {

/// A clock that plays delayed calls, tweens and clips. Each of them ends by itself when its owner
/// or target is disposed. What is added while the clock advances starts counting with the next
/// frame; what is removed never runs again, wherever it is removed from.
class Animator {
public:
    /// Positive, and never handed out twice.
    using Id = std::uint64_t;

    static constexpr int FOREVER = 0;

    struct Step {
        double seconds = 0;
        TweenOptions options;
    };

    Animator();
    ~Animator();

    /// Calls after `seconds`, and again at that interval until it has been called `repeat` times.
    Id delay(double seconds, Action action, int repeat = 1);

    /// When a tween starts, it takes its properties over from the target's running tweens. One
    /// that loses all of them ends without completing.
    Id tween(DisplayObject& target, double seconds, TweenOptions options);
    /// Tweens one after the other; a step's delay counts from the end of the step before.
    void timeline(DisplayObject& target, std::vector<Step> steps);
    /// Changes a tween's pace without a jump.
    void setDuration(Id id, double seconds);

    /// Advances a clip, or the like, every frame.
    template <class T>
    Id add(T& object) {
        return add(object, object);
    }

    void remove(Id id);
    /// Removes the object's tweens, running or waiting, and leaves it where it is.
    void cancelTweens(const DisplayObject& target);
    void purge();

    void advance(double seconds);
    /// The number of things that are playing or waiting.
    std::size_t size() const;
    /// Of those, the tweens and the delayed calls.
    std::size_t tweenCount() const;
    std::size_t callCount() const;

private:
    struct Job;
    struct CallJob;
    struct TweenJob;
    struct AnimatedJob;

    Id add(const Owner& owner, Animated& animated);
    Id enlist(std::unique_ptr<Job> job);
    Job* find(Id id) const;

    /// In the order of their ids. Ended jobs stay until the end of the next advance.
    std::vector<std::unique_ptr<Job>> jobs;
    Id lastId = 0;
};

} // namespace engine
