#pragma once

#include "platform/Storage.h"

#include <functional>
#include <map>
#include <set>

namespace sim {

/// Storage in memory, with the faults of a disk on request.
class SimStorage final : public platform::Storage {
public:
    enum class Operation { Read, Write, SetAside };

    /// All that outlasts a run. A copy is a snapshot, and assigning one goes back to it.
    struct Contents {
        std::map<std::string, base::Bytes> items;
        /// These read as damaged until they are written or set aside.
        std::set<std::string> damaged;
        /// By the name that they had, oldest first.
        std::multimap<std::string, base::Bytes> setAside;

        bool operator==(const Contents&) const = default;
    };

    Item read(const std::string& name) override;
    bool write(const std::string& name, base::ByteSpan bytes) override;
    bool setAside(const std::string& name) override;

    /// As when the key that sealed the items is lost: none of them can ever be opened again, and
    /// each reads as damaged. The next write seals under a new key.
    void loseKey();

    Contents contents;
    bool failsReads = false;
    /// Setting aside fails too.
    bool failsWrites = false;
    /// Called before an operation takes effect, in time to take a snapshot or to make it fail.
    std::function<void(Operation, const std::string& name)> onOperation;
    /// Of those that worked.
    int writeCount = 0;

private:
    void announce(Operation operation, const std::string& name) const;
};

} // namespace sim
