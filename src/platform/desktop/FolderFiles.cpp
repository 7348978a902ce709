/*
 * Reads and lists files below a root folder by relative paths. Both go through locate, which gives
 * an empty path for one that leads outside, and the file system calls then fail on that as on a
 * missing file.
 */
#include "platform/desktop/FolderFiles.h"

#include <algorithm>
#include <fstream>

namespace desktop {

namespace fs = std::filesystem;

std::optional<base::Bytes> FolderFiles::read(const std::string& path) const {
    const fs::path location = locate(path);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(location, error);
    if (error) {
        return std::nullopt;
    }
    base::Bytes bytes(size);
    std::ifstream file(location, std::ios::binary);
    // A file that has become shorter since its size was taken fails here, rather than giving a
    // tail of zeros.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> FolderFiles::list(const std::string& folder) const {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(locate(folder), error), end; entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error)) {
            // The folder is put in front again, so that the result can be passed to read.
            paths.push_back((folder / entry->path().filename()).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

fs::path FolderFiles::locate(const std::string& path) const {
    // Normalised first, so that inner dots cannot hide the way out: "a/../b" becomes "b", while
    // "a/../../b" becomes "../b" and is refused.
    const fs::path relative = fs::path(path).lexically_normal();
    if (relative.is_absolute() || (!relative.empty() && *relative.begin() == "..")) {
        return {};
    }
    return root / relative;
}

} // namespace desktop
