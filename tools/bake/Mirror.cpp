/*
 * Deletes copies whose original is gone, then replaces those whose stamp differs, one baked folder
 * after another.
 */
#include "Mirror.h"

namespace bake {
namespace {

void mirrorFolder(const fs::path& from, const fs::path& to) {
    for (const fs::path& copy : filesUnder(to))
        if (!fs::exists(from / copy.lexically_relative(to)))
            fs::remove(copy);

    for (const fs::path& file : filesUnder(from)) {
        const fs::path copy = to / file.lexically_relative(from);
        if (stampOf(copy) == stampOf(file))
            continue;
        // A running game sees the old file or the new one, never half of one.
        const fs::path draft = to / ".draft";
        fs::create_directories(copy.parent_path());
        fs::copy_file(file, draft, fs::copy_options::overwrite_existing);
        // Copying gives the draft a new time; with the original's, the stamps can match on the
        // next run and the file is skipped.
        fs::last_write_time(draft, fs::last_write_time(file));
        fs::rename(draft, copy);
    }
}

} // namespace

void mirror(const fs::path& output, const fs::path& application) {
    // Has to come first: against a missing folder, mirrorFolder would delete every copy.
    if (!fs::is_directory(output))
        throw FileError(output, "there is no such folder");
    for (const char* folder : {"audio", "data", "fonts", "licences", "preloader", "textures"})
        mirrorFolder(output / folder, application / folder);
}

} // namespace bake
