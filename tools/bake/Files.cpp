/*
 * Whole files are read, written, listed and stamped here. Reading and writing turn a failed stream
 * into a FileError, whereas a missing folder or a file that cannot be examined gives an ordinary
 * result.
 */
#include "Files.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace bake {

std::string readFile(const fs::path& file) {
    if (!fs::is_regular_file(file))
        throw FileError(file, "there is no such file");
    std::string bytes(fs::file_size(file), '\0');
    // Fewer bytes than the measured size also count as a failure.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        throw FileError(file, "it cannot be read");
    return bytes;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    // A bare file name has no parent path until it is made absolute.
    fs::create_directories(fs::absolute(file).parent_path());
    // The flush brings out write errors before the stream is tested.
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        throw FileError(file, "it cannot be written");
}

Paths filesUnder(const fs::path& folder) {
    Paths files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
                files.push_back(entry.path());
    // Directory iteration has no fixed order.
    std::ranges::sort(files);
    return files;
}

std::string stampOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return "missing";
    return fmt::format("{} {}.{}", status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

} // namespace bake
