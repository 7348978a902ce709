#pragma once

#include "engine/Owner.h"

#include <memory>
#include <vector>

namespace game {

/// The home of everything that exists once. The running application owns it, so no singleton
/// outlives a run.
class Singletons {
public:
    Singletons();
    ~Singletons();
    Singletons(const Singletons&) = delete;
    Singletons& operator=(const Singletons&) = delete;

private:
    template <class>
    friend class Singleton;

    static std::size_t newSlot();
    static std::shared_ptr<engine::Owner>& slot(std::size_t index);

    std::vector<std::shared_ptr<engine::Owner>> slots;
};

/// Gives `T` the getter `T::i()`, which makes the instance on first use, and again after it has
/// been disposed.
template <class T>
class Singleton {
public:
    static T& i() {
        if (const auto& held = slot(); !held || held->isDisposed()) {
            setI(std::make_shared<T>());
        }
        return static_cast<T&>(*slot());
    }

    /// Whether it has been made and not disposed since.
    static bool exists() {
        const auto& held = slot();
        return held && !held->isDisposed();
    }

    /// The instance, for adding it to the display.
    static std::shared_ptr<T> shared() {
        return std::static_pointer_cast<T>(i().shared_from_this());
    }

    static void setI(std::shared_ptr<T> instance) { slot() = std::move(instance); }

private:
    static std::shared_ptr<engine::Owner>& slot() {
        static const std::size_t index = Singletons::newSlot();
        return Singletons::slot(index);
    }
};

} // namespace game
