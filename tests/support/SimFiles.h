#pragma once

#include "platform/desktop/FolderFiles.h"

#include <map>
#include <mutex>

namespace sim {

/// The real application folder, as it would be with some files changed. The disk is left alone.
class SimFiles final : public platform::Files {
public:
    std::optional<base::Bytes> read(const std::string& path) const override;
    std::vector<std::string> list(const std::string& folder) const override;

    /// Adds a file or replaces it.
    void set(const std::string& path, base::Bytes bytes);
    void set(const std::string& path, std::string_view text) { set(path, base::toBytes(text)); }
    void remove(const std::string& path);
    /// Undoes `set` and `remove`.
    void restore(const std::string& path);

private:
    desktop::FolderFiles real{TIDEWELL_APP_DIR};
    mutable std::mutex mutex;
    std::map<std::string, std::optional<base::Bytes>> changes;
};

} // namespace sim
