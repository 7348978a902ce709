#pragma once

#include "platform/Storage.h"

#include <filesystem>
#include <optional>

namespace desktop {

/// Whole files, read and replaced with care. Every step that the disk can refuse is a virtual
/// function of its own, so that a test can make any one of them fail.
class Disk {
public:
    using Path = std::filesystem::path;

    virtual ~Disk() = default;

    /// Found, missing or unreadable; damaged only when it is larger than any file of ours.
    platform::Storage::Item readFile(const Path& path);
    /// All or nothing, and on the disk for good when it gives true. Only the owner can read it.
    bool replaceFile(const Path& path, base::ByteSpan bytes);
    /// Nothing has changed when it gives false.
    bool moveFile(const Path& from, const Path& to);

    /// With its parents; the folder itself is its owner's alone. True when it is there already.
    virtual bool makeFolder(const Path& folder);
    virtual std::optional<std::vector<Path>> listFolder(const Path& folder);

protected:
    // As the system calls of these names: -1 and `errno` for a failure.
    virtual int open(const Path& path, int flags);
    virtual long read(int file, std::span<std::uint8_t> buffer);
    virtual long write(int file, base::ByteSpan bytes);
    virtual int fsync(int file);
    virtual int rename(const Path& from, const Path& to);

private:
    bool writeDraft(const Path& path, base::ByteSpan bytes);
    bool syncFolderOf(const Path& path);
};

} // namespace desktop
