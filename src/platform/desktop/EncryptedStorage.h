#pragma once

#include "platform/Storage.h"
#include "platform/desktop/Disk.h"

namespace desktop {

/// A folder with one file for each item, sealed together with the item's name under a random key
/// that lies beside them. The key is made at the first write. While it is lost and there are
/// items, they are unreadable and nothing is changed, so that putting it back restores them all.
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

    Disk& disk;
    std::filesystem::path folder;
};

} // namespace desktop
