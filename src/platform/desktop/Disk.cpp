/*
 * Reads whole files and replaces them so that a crash leaves either the old content or the new. A
 * replacement is written to a draft beside the target, synced, renamed over the target, and made
 * lasting by syncing the folder. The steps must keep this order, since a rename before the sync
 * could leave a name with incomplete content after a power cut. System calls go through the
 * virtual functions, which report through errno.
 */
#include "platform/desktop/Disk.h"

#include "platform/desktop/Descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace desktop {

using Status = platform::Storage::Status;

namespace {

constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20U;

} // namespace

platform::Storage::Item Disk::readFile(const Path& path) {
    const Descriptor file(open(path, O_RDONLY));
    if (!file) {
        return {errno == ENOENT ? Status::Missing : Status::Unreadable};
    }
    base::Bytes bytes;
    std::array<std::uint8_t, 16384> buffer{};
    // A file of exactly 64 MiB still gets the read that finds its end. One byte more leaves the
    // loop and counts as damaged.
    while (bytes.size() <= MAX_FILE_BYTES) {
        const long count = read(file.get(), buffer);
        if (count < 0) {
            return {Status::Unreadable};
        }
        if (count == 0) {
            return {Status::Found, std::move(bytes)};
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
    }
    return {Status::Damaged};
}

bool Disk::replaceFile(const Path& path, base::ByteSpan bytes) {
    const Path draft = Path(path) += ".draft";
    // The size is checked first, so that nothing is written that readFile would refuse.
    if (bytes.size() > MAX_FILE_BYTES || !writeDraft(draft, bytes) || rename(draft, path) != 0) {
        ::unlink(draft.c_str());
        return false;
    }
    // The new content is in place by now; false means that it might not outlast a power cut.
    return syncFolderOf(path);
}

bool Disk::moveFile(const Path& from, const Path& to) {
    if (rename(from, to) != 0) {
        return false;
    }
    // Should this fail, the worst that a power cut can do is to undo the move.
    syncFolderOf(to);
    return true;
}

bool Disk::makeFolder(const Path& folder) {
    std::error_code ignored;
    // An error here needs no check, as mkdir then fails too.
    std::filesystem::create_directories(folder.parent_path(), ignored);
    // A separate mkdir gives this last folder its owner-only mode, which create_directories would
    // not.
    return ::mkdir(folder.c_str(), S_IRWXU) == 0 ? syncFolderOf(folder) : errno == EEXIST;
}

std::optional<std::vector<Disk::Path>> Disk::listFolder(const Path& folder) {
    std::vector<Path> paths;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end;
         entry.increment(error)) {
        paths.push_back(entry->path());
    }
    // An error also ends the loop, so a partial list is dropped here rather than passed off as
    // whole.
    return error ? std::nullopt : std::optional(std::move(paths));
}

int Disk::open(const Path& path, int flags) {
    // The mode counts just when a file is created. Programs started from here do not inherit the
    // descriptor.
    return ::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

long Disk::read(int file, std::span<std::uint8_t> buffer) {
    return ::read(file, buffer.data(), buffer.size());
}

long Disk::write(int file, base::ByteSpan bytes) {
    return ::write(file, bytes.data(), bytes.size());
}

int Disk::fsync(int file) {
    return ::fsync(file);
}

int Disk::rename(const Path& from, const Path& to) {
    return std::rename(from.c_str(), to.c_str());
}

bool Disk::writeDraft(const Path& path, base::ByteSpan bytes) {
    // One left by a run that was killed would keep its old permissions.
    ::unlink(path.c_str());
    const Descriptor file(open(path, O_WRONLY | O_CREAT | O_EXCL));
    if (!file) {
        return false;
    }
    while (!bytes.empty()) {
        // A write may take fewer bytes than offered, and the rest goes into the next round. Zero
        // counts as failure, or the loop might never end.
        const long count = write(file.get(), bytes);
        if (count <= 0) {
            return false;
        }
        bytes = bytes.subspan(count);
    }
    return fsync(file.get()) == 0;
}

// A new name is an entry of its folder, which syncing the file itself does not cover.
bool Disk::syncFolderOf(const Path& path) {
    const Descriptor folder(open(path.parent_path(), O_RDONLY | O_DIRECTORY));
    // Some file systems cannot sync a folder at all.
    return folder && (fsync(folder.get()) == 0 || errno == EINVAL);
}

} // namespace desktop
