/*
 * Keeps items in a map and marks the unreadable ones by name in a set beside it, so that damage
 * leaves the bytes as they are. Each operation is announced first and checks the fault flags only
 * then, which lets the hook make that very operation fail.
 */
#include "support/SimStorage.h"

namespace sim {

SimStorage::Item SimStorage::read(const std::string& name) {
    announce(Operation::Read, name);
    if (failsReads) {
        return {Status::Unreadable};
    }
    // Comes before the lookup, so a name marked as damaged reads so even if it has no item.
    if (contents.damaged.contains(name)) {
        return {Status::Damaged};
    }
    const auto found = contents.items.find(name);
    return found != contents.items.end() ? Item{Status::Found, found->second}
                                         : Item{Status::Missing};
}

bool SimStorage::write(const std::string& name, base::ByteSpan bytes) {
    announce(Operation::Write, name);
    if (failsWrites) {
        return false;
    }
    contents.items[name] = base::Bytes(bytes.begin(), bytes.end());
    contents.damaged.erase(name);
    ++writeCount;
    return true;
}

bool SimStorage::setAside(const std::string& name) {
    announce(Operation::SetAside, name);
    if (failsWrites) {
        return false;
    }
    // Moves the entry over without copying its bytes. A multimap puts equal names in order of
    // insertion, which keeps the oldest first. A name without an item is no failure.
    if (auto item = contents.items.extract(name)) {
        contents.setAside.insert(std::move(item));
    }
    contents.damaged.erase(name);
    return true;
}

void SimStorage::loseKey() {
    // Marks only the items that exist now; ones added later read normally.
    for (const auto& [name, bytes] : contents.items) {
        contents.damaged.insert(name);
    }
}

void SimStorage::announce(Operation operation, const std::string& name) const {
    if (onOperation) {
        onOperation(operation, name);
    }
}

} // namespace sim
