/*
 * Plays calls, tweens and animated objects from one list of jobs. A frame enters through
 * Animator::advance, which hands the elapsed seconds to the jobs that are not over, then takes out
 * those that are. Callbacks run in the middle of that and may add, remove or purge, so the list
 * shrinks only at the end of advance; elsewhere jobs are just marked as ended. A tween that starts
 * also goes through the list, to take its properties from the others.
 */
#include "engine/animation/Animator.h"

#include <cmath>

namespace engine {

namespace {

/// Frame times do not add up exactly: sixty sixtieths must count as a second.
constexpr double TIME_SLACK = 1e-9;
/// A call with a tiny interval must not hang the frame that catches up on it.
constexpr int MAX_FIRINGS_PER_FRAME = 100;

} // namespace

struct Animator::Job {
    virtual ~Job() = default;
    virtual bool isOrphaned() const = 0;
    virtual void advance(Animator& animator, double seconds) = 0;

    bool isOver() const { return ended || isOrphaned(); }

    Id id = 0;
    bool ended = false;
    /// Set for tweens alone.
    const DisplayObject* tweened = nullptr;
};

struct Animator::CallJob : Job {
    CallJob(double interval, Action action, int repeat)
        : interval(interval), action(std::move(action)), remaining(repeat) {}

    bool isOrphaned() const override { return !action; }

    void advance(Animator& /*animator*/, double seconds) override {
        waited += seconds;
        // An interval of 0.1 and a step of 0.35 fire three times and carry 0.05 over. The action
        // may remove this job or dispose its owner, hence the check before each firing.
        for (int i = 0; i < MAX_FIRINGS_PER_FRAME && !isOver() && waited + TIME_SLACK >= interval;
             ++i) {
            waited -= interval;
            // Settled before the action runs, so the action already sees its last call as over.
            // FOREVER is tested first and never counts down.
            ended = remaining != FOREVER && --remaining <= 0;
            action();
        }
    }

    double interval;
    Action action;
    int remaining;
    double waited = 0;
};

struct Animator::TweenJob : Job {
    TweenJob(DisplayObject& object, double duration, TweenOptions tweenOptions)
        : target(object), duration(duration), options(std::move(tweenOptions)),
          elapsed(-options.delay) {
        tweened = &object;
    }

    bool isOrphaned() const override { return !target; }

    void advance(Animator& animator, double seconds) override {
        elapsed += seconds;
        if (elapsed + TIME_SLACK < 0) {
            return;
        }
        // The start values are read only now, after the delay and after onStart, which may still
        // move the target, dispose it or remove the tween.
        if (!motion) {
            options.onStart();
            if (isOver()) {
                return;
            }
            motion = start(animator);
        }
        // Progress runs up and back down: at 1.25 durations it is 1 - |1 - 1.25| = 0.75. This
        // branch neither ends the job nor calls onComplete.
        if (options.yoyo && duration > 0) {
            motion->apply(1 - std::abs(1 - std::fmod(elapsed / duration, 2)));
        } else if (elapsed + TIME_SLACK < duration) {
            motion->apply(elapsed / duration);
        } else {
            motion->apply(1);
            ended = true;
            options.onComplete();
        }
    }

    Tween start(Animator& animator) const {
        Tween started(*target, options);
        // The tween being started is in the list too, but its motion is still empty, as it is for
        // waiting tweens, so none of these loses anything.
        for (const auto& job : animator.jobs) {
            if (job->tweened == tweened && !job->isOver()) {
                auto& other = static_cast<TweenJob&>(*job);
                other.ended = other.motion && other.motion->yieldTo(started);
            }
        }
        return started;
    }

    Ref<DisplayObject> target;
    double duration;
    TweenOptions options;
    /// Negative during the delay.
    double elapsed;
    std::optional<Tween> motion;
};

struct Animator::AnimatedJob : Job {
    AnimatedJob(const Owner& owner, Animated& animated) : owner(owner), animated(animated) {}

    bool isOrphaned() const override { return !owner; }

    void advance(Animator& /*animator*/, double seconds) override {
        const auto pinned = owner.pin();
        animated.advance(seconds);
    }

    Ref<const Owner> owner;
    Animated& animated;
};

// Defined here, where Job is complete, because the list's unique_ptr must be able to delete it.
Animator::Animator() = default;
Animator::~Animator() = default;

Animator::Id Animator::delay(double seconds, Action action, int repeat) {
    return enlist(std::make_unique<CallJob>(seconds, std::move(action), repeat));
}

Animator::Id Animator::tween(DisplayObject& target, double seconds, TweenOptions options) {
    return enlist(std::make_unique<TweenJob>(target, seconds, std::move(options)));
}

// The steps are enlisted at once and differ in their delays: 1 s, then 2 s with a delay of 0.5,
// get delays of 0 and 1.5, and a third would count from 3.5.
void Animator::timeline(DisplayObject& target, std::vector<Step> steps) {
    double start = 0;
    for (Step& step : steps) {
        step.options.delay += start;
        start = step.options.delay + step.seconds;
        tween(target, step.seconds, std::move(step.options));
    }
}

void Animator::setDuration(Id id, double seconds) {
    if (auto* job = dynamic_cast<TweenJob*>(find(id))) {
        // Keeps the share that is done: 1 s into 4 becomes 0.5 s into 2. A negative elapsed is
        // delay still to wait, and stays as it is.
        if (job->elapsed > 0 && job->duration > 0) {
            job->elapsed *= seconds / job->duration;
        }
        job->duration = seconds;
    }
}

Animator::Id Animator::add(const Owner& owner, Animated& animated) {
    return enlist(std::make_unique<AnimatedJob>(owner, animated));
}

void Animator::remove(Id id) {
    if (Job* job = find(id)) {
        job->ended = true;
    }
}

void Animator::cancelTweens(const DisplayObject& target) {
    for (const auto& job : jobs) {
        job->ended = job->ended || job->tweened == &target;
    }
}

void Animator::purge() {
    for (const auto& job : jobs) {
        job->ended = true;
    }
}

void Animator::advance(double seconds) {
    const std::size_t due = jobs.size();
    for (std::size_t i = 0; i < due; ++i) {
        // Reached by index, since a job may enlist others and make the vector move its pointers;
        // the job itself stays put.
        if (Job& job = *jobs[i]; !job.isOver()) {
            job.advance(*this, seconds);
        }
    }

    // What a job holds may call back into the clock as it goes, so it goes once the list is tidy.
    std::vector<std::unique_ptr<Job>> over;
    for (auto& job : jobs) {
        if (job->isOver()) {
            over.push_back(std::move(job));
        }
    }
    // Keeps the order of the ids, on which the binary search in find rests.
    std::erase(jobs, nullptr);
}

std::size_t Animator::size() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(jobs, [](const auto& job) { return !job->isOver(); }));
}

std::size_t Animator::tweenCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        jobs, [](const auto& job) { return job->tweened != nullptr && !job->isOver(); }));
}

std::size_t Animator::callCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(jobs, [](const auto& job) {
        return dynamic_cast<const CallJob*>(job.get()) != nullptr && !job->isOver();
    }));
}

Animator::Id Animator::enlist(std::unique_ptr<Job> job) {
    job->id = ++lastId;
    jobs.push_back(std::move(job));
    return lastId;
}

Animator::Job* Animator::find(Id id) const {
    const auto found = std::lower_bound(
        jobs.begin(), jobs.end(), id, [](const auto& job, Id wanted) { return job->id < wanted; });
    return found != jobs.end() && (*found)->id == id ? found->get() : nullptr;
}

} // namespace engine
