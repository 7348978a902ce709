// Reading and writing whole files, and the error that says which file is at fault.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

class FileError : public std::runtime_error {
public:
    FileError(const fs::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason) {}
};

/// Runs `work`, and lays any failure that names no file yet at the door of `file`.
template <typename Work>
auto blaming(const fs::path& file, const Work& work) {
    try {
        return work();
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& error) {
        throw FileError(file, error.what());
    }
}

std::string readFile(const fs::path& file);

/// Makes the file's folder if need be.
void writeFile(const fs::path& file, std::string_view bytes);

/// The files in `folder` and below, sorted, without hidden ones. A missing folder has none.
Paths filesUnder(const fs::path& folder);

/// A text that changes whenever the file is written or removed.
std::string stampOf(const fs::path& file);

} // namespace bake
