#pragma once

#include "platform/desktop/Descriptor.h"
#include "platform/desktop/EncryptedStorage.h"

namespace desktop {

/// The player's save folder, held against other copies of the game for as long as this lives. The
/// hold ends with the process, however that ends.
class SaveFolder {
public:
    /// `$XDG_DATA_HOME/tidewell`, or its usual place under the home folder.
    static std::filesystem::path location();

    /// Throws when another copy holds it. A folder that cannot be made only makes writes fail.
    explicit SaveFolder(const std::filesystem::path& folder);

    platform::Storage& storage() { return items; }

private:
    Disk disk;
    Descriptor lock;
    EncryptedStorage items;
};

} // namespace desktop
