#pragma once

#include "platform/Files.h"

#include <filesystem>

namespace desktop {

/// The files under one folder. No path leads out of it.
class FolderFiles final : public platform::Files {
public:
    explicit FolderFiles(std::filesystem::path root) : root(std::move(root)) {}

    std::optional<base::Bytes> read(const std::string& path) const override;
    std::vector<std::string> list(const std::string& folder) const override;

    /// Where a path lies on the disk; empty when that would be outside the folder.
    std::filesystem::path locate(const std::string& path) const;

private:
    std::filesystem::path root;
};

} // namespace desktop
