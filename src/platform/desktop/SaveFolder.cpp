/*
 * Chooses the folder for the save and locks it for this process. The folder is made and opened
 * first, since the lock sits on its open descriptor.
 */
#include "platform/desktop/SaveFolder.h"

#include "base/Error.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdlib>

namespace desktop {

namespace {

// An empty or relative value counts as unset.
std::optional<std::filesystem::path> absolutePath(const char* text) {
    return text != nullptr && *text == '/' ? std::optional(text) : std::nullopt;
}

std::filesystem::path homeFolder() {
    if (const auto home = absolutePath(std::getenv("HOME"))) {
        return *home;
    }
    if (const passwd* user = getpwuid(getuid())) {
        return user->pw_dir;
    }
    throw base::Error("there is no home folder to keep the save in", base::Error::Kind::Io);
}

/// The folder itself carries the lock, which so needs no room on the disk.
int openFolder(Disk& disk, const std::filesystem::path& folder) {
    disk.makeFolder(folder);
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

std::filesystem::path SaveFolder::location() {
    const auto data = absolutePath(std::getenv("XDG_DATA_HOME"));
    return (data ? *data : homeFolder() / ".local/share") / "tidewell";
}

SaveFolder::SaveFolder(const std::filesystem::path& folder)
    : lock(openFolder(disk, folder)), items(disk, folder) {
    // Does not wait for the lock. Only a lock held elsewhere stops the start; a folder that did
    // not open, or a file system that cannot lock, lets it go on.
    if (lock && flock(lock.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw base::Error("another copy is already running");
    }
}

} // namespace desktop
