#pragma once

#include "engine/Owner.h"

#include <functional>
#include <vector>

namespace engine {

/// A function tied to an owner: `{*this, [this] { ... }}` or `{*this, &Class::method}`. It does
/// nothing once the owner is disposed, and the owner stays in memory while it runs, so it may
/// capture `this` and may dispose anything.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <std::invocable<Args...> Function>
    Callback(const Owner& owner, Function function) : owner(owner), function(std::move(function)) {}

    template <class T, class Base>
    Callback(T& owner, void (Base::*method)(Args...))
        : owner(owner), function(std::bind_front(method, &owner)) {}

    /// Whether a call would run anything.
    explicit operator bool() const { return owner && function; }

    void operator()(Args... args) const {
        if (*this) {
            const auto pinned = owner.pin();
            function(std::forward<Args>(args)...);
        }
    }

private:
    Ref<const Owner> owner;
    std::function<void(Args...)> function;
};

using Action = Callback<>;

/// Listeners that are called in the order in which they were added. One that is added while the
/// signal is being sent hears the next one.
template <class... Args>
class Signal {
public:
    void listen(Callback<Args...> listener) {
        std::erase_if(listeners, [](const auto& each) { return !each; });
        listeners.push_back(std::move(listener));
    }

    void send(Args... args) const {
        // A copy, because a listener may add to the list or destroy the signal.
        for (const auto& listener : std::vector(listeners)) {
            listener(args...);
        }
    }

    void clear() { listeners.clear(); }
    std::size_t size() const { return listeners.size(); }

private:
    std::vector<Callback<Args...>> listeners;
};

} // namespace engine
