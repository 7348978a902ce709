#pragma once

#include "platform/desktop/Disk.h"

#include <fcntl.h>

#include <cerrno>
#include <climits>

namespace sim {

/// A real disk that fails one of its operations, or every one from then on, the way a disk does.
/// It counts only the operations that its kind of fault can reach, from when it is armed.
class FaultyDisk final : public desktop::Disk {
public:
    enum class Fault {
        /// Any operation at all fails, reads included, as on a failing device.
        Refusal,
        /// Making a folder or a file, writing and syncing fail with ENOSPC; reads go on.
        FullDisk,
        /// A write stops part way, and the write after it fails with ENOSPC.
        ShortWrite,
        /// A rename fails, and the file stays under its old name.
        FailedRename,
    };

    FaultyDisk() = default;
    FaultyDisk(Fault fault, int failAt, bool forGood) { arm(fault, failAt, forGood); }

    /// Counts afresh from here: the `failAt`th operation that the fault reaches fails.
    void arm(Fault kind, int at, bool good) {
        fault = kind;
        failAt = at;
        forGood = good;
        count = 0;
        shortened = false;
    }
    /// Every operation works again; the count goes on.
    void repair() {
        failAt = INT_MAX;
        shortened = false;
    }
    /// Whether the fault has struck since it was armed.
    bool hasFailed() const { return count >= failAt; }
    /// How many operations the fault could have reached since it was armed.
    int reached() const { return count; }

    /// At most this much goes to the disk in one write, fault or not, as with a slow device.
    std::size_t writeLimit = SIZE_MAX;

    bool makeFolder(const Path& folder) override {
        return !strikes(fault == Fault::Refusal || fault == Fault::FullDisk) &&
               Disk::makeFolder(folder);
    }
    std::optional<std::vector<Path>> listFolder(const Path& folder) override {
        return strikes(fault == Fault::Refusal) ? std::nullopt : Disk::listFolder(folder);
    }

private:
    int open(const Path& path, int flags) override {
        const bool makes = (flags & O_CREAT) != 0;
        return strikes(fault == Fault::Refusal || (fault == Fault::FullDisk && makes))
                   ? -1
                   : Disk::open(path, flags);
    }
    long read(int file, std::span<std::uint8_t> buffer) override {
        return strikes(fault == Fault::Refusal) ? -1 : Disk::read(file, buffer);
    }
    long write(int file, base::ByteSpan bytes) override {
        bytes = bytes.first(std::min(bytes.size(), writeLimit));
        if (fault == Fault::ShortWrite) {
            // The write after a short one is where the disk says what went wrong.
            if (shortened) {
                shortened = false;
                errno = ENOSPC;
                return -1;
            }
            if (strikes(true) && bytes.size() > 1) {
                shortened = true;
                bytes = bytes.first(bytes.size() / 2);
            }
            return Disk::write(file, bytes);
        }
        return strikes(fault == Fault::Refusal || fault == Fault::FullDisk)
                   ? -1
                   : Disk::write(file, bytes);
    }
    // No test outlasts a power cut, so a sync that works only costs time.
    int fsync(int /*file*/) override {
        return strikes(fault == Fault::Refusal || fault == Fault::FullDisk) ? -1 : 0;
    }
    int rename(const Path& from, const Path& to) override {
        return strikes(fault == Fault::Refusal || fault == Fault::FailedRename)
                   ? -1
                   : Disk::rename(from, to);
    }

    /// Counts an operation that the fault reaches, and says whether this one fails.
    bool strikes(bool reaches) {
        if (!reaches) {
            return false;
        }
        ++count;
        const bool fails = count == failAt || (forGood && count > failAt);
        if (fails) {
            errno = fault == Fault::FailedRename ? EIO : ENOSPC;
        }
        return fails;
    }

    Fault fault = Fault::Refusal;
    int failAt = INT_MAX;
    bool forGood = false;
    int count = 0;
    bool shortened = false;
};

} // namespace sim
