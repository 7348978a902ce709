#pragma once

#include <memory>

namespace engine {

/// Something that callbacks, tweens and references can be tied to. They let go of it when it is
/// disposed or destroyed, whichever comes first, so none of them has to be cancelled by hand.
class Owner : public std::enable_shared_from_this<Owner> {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner() { *alive = false; }

    /// Ends the object's part in the application. Its memory stays valid while it is shared.
    virtual void dispose() { *alive = false; }
    bool isDisposed() const { return !*alive; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// A reference that does not own, and reads as null once its object is disposed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T& target) : object(&target), alive(static_cast<const Owner&>(target).alive) {}

    T* get() const { return alive && *alive ? object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Keeps a shared object in memory through a call that may dispose it.
    std::shared_ptr<const Owner> pin() const {
        return *this ? static_cast<const Owner*>(object)->weak_from_this().lock() : nullptr;
    }

private:
    T* object = nullptr;
    std::shared_ptr<const bool> alive;
};

} // namespace engine
