#pragma once

#include "platform/Storage.h"
#include "platform/desktop/Disk.h"

namespace desktop {

/// A folder with one file for each item, sealed together with the item's name under a random key
/// that lies beside them. The key is made at the first write. Once it is missing or damaged, what
/// was sealed under it can never be opened again: those items read as damaged, and the next write
/// seals under a new key, keeping a damaged one aside. While the key cannot be read, nothing moves.
class EncryptedStorage final : public platform::Storage {
public:
    EncryptedStorage(Disk& disk, std::filesystem::path folder);

    Item read(const std::string& name) override;
    bool write(const std::string& name, base::ByteSpan bytes) override;
    bool setAside(const std::string& name) override;

private:
    std::filesystem::path pathOf(const std::string& name) const;
    /// Read anew each time, so that nothing is sealed under a key that is no longer on the disk.
    Item readKey();
    std::optional<base::Bytes> readOrMakeKey();
    /// Moves a file to a name of the folder that is not yet taken; nothing changes when it fails.
    bool moveAside(const std::filesystem::path& path);

    Disk& disk;
    std::filesystem::path folder;
};

} // namespace desktop
