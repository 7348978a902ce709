// Ownership of the C libraries' objects.
#pragma once

#include <memory>

namespace bake {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

template <typename Type, auto release>
using Owned = std::unique_ptr<Type, Releaser<release>>;

} // namespace bake
