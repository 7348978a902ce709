/*
 * Lays a map of changes over the files on disk, in which bytes stand for a file's new content, an
 * empty optional for a removed file, and no entry for whatever the disk has.
 */
#include "support/SimFiles.h"

#include <set>

namespace sim {

std::optional<base::Bytes> SimFiles::read(const std::string& path) const {
    std::unique_lock lock(mutex);
    if (const auto changed = changes.find(path); changed != changes.end()) {
        return changed->second;
    }
    // The mutex guards only `changes`, so other threads need not wait for the disk.
    lock.unlock();
    return real.read(path);
}

std::vector<std::string> SimFiles::list(const std::string& folder) const {
    const std::vector<std::string> onDisk = real.list(folder);
    std::set<std::string> paths(onDisk.begin(), onDisk.end());
    const std::scoped_lock lock(mutex);
    // Only files directly in the folder are added. For "a", the path "a/b/c.txt" is rebuilt as
    // "a/c.txt", which differs, so it is left out. The set keeps a replaced file from being listed
    // twice.
    for (const auto& [path, bytes] : changes) {
        if (!bytes) {
            paths.erase(path);
        } else if (folder / std::filesystem::path(path).filename() == path) {
            paths.insert(path);
        }
    }
    return {paths.begin(), paths.end()};
}

void SimFiles::set(const std::string& path, base::Bytes bytes) {
    const std::scoped_lock lock(mutex);
    changes[path] = std::move(bytes);
}

void SimFiles::remove(const std::string& path) {
    const std::scoped_lock lock(mutex);
    changes[path] = std::nullopt;
}

void SimFiles::restore(const std::string& path) {
    const std::scoped_lock lock(mutex);
    changes.erase(path);
}

} // namespace sim
