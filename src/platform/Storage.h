#pragma once

#include "base/Bytes.h"

#include <string>

namespace platform {

/// The application's encrypted store of named items.
class Storage {
public:
    enum class Status {
        Found,
        Missing,
        Damaged,    ///< it was read, and is not what was written
        Unreadable, ///< it could not be read this time, and may well be whole
    };

    struct Item {
        Status status = Status::Missing;
        base::Bytes bytes;
    };

    virtual ~Storage() = default;

    virtual Item read(const std::string& name) = 0;
    /// All or nothing: after a failure or a power cut the item is the old one or the new one.
    [[nodiscard]] virtual bool write(const std::string& name, base::ByteSpan bytes) = 0;
    /// Removes an item, keeping its bytes under a name that is not yet taken. After a failure the
    /// item is where it was.
    [[nodiscard]] virtual bool setAside(const std::string& name) = 0;
};

} // namespace platform
