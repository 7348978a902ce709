#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The application folder, read-only. Paths are relative to it, with "/" between their parts.
/// Unlike the rest of the platform it may be used from any thread.
class Files {
public:
    virtual ~Files() = default;

    virtual std::optional<base::Bytes> read(const std::string& path) const = 0;
    /// The paths of the files in a folder, sorted; none when there is no such folder.
    virtual std::vector<std::string> list(const std::string& folder) const = 0;
};

} // namespace platform
