/*
 * Keeps one table of instances for the running application, in which each singleton type holds a
 * fixed index.
 */
#include "game/Singleton.h"

#include <cassert>

namespace game {

namespace {

Singletons* current = nullptr;

} // namespace

Singletons::Singletons() {
    assert(current == nullptr);
    current = this;
}

Singletons::~Singletons() {
    // Walks a copy, because a `dispose()` that reaches for another singleton can resize or refill
    // `slots`.
    for (const auto& instance : std::vector(slots)) {
        if (instance) {
            instance->dispose();
        }
    }
    slots.clear();
    current = nullptr;
}

std::size_t Singletons::newSlot() {
    static std::size_t count = 0;
    return count++;
}

std::shared_ptr<engine::Owner>& Singletons::slot(std::size_t index) {
    assert(current != nullptr);
    if (index >= current->slots.size()) {
        current->slots.resize(index + 1);
    }
    return current->slots[index];
}

} // namespace game
