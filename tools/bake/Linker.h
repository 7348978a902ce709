// Makes an SVG document stand alone: what it uses of other files is copied into it under new ids,
// with all that those parts use in turn. librsvg would look for a shared motif's gradients in the
// wrong file, and would pass over a reference that leads nowhere.
#pragma once

#include "Documents.h"

#include <map>
#include <set>

namespace bake {

class Linker {
public:
    static void link(pugi::xml_node root, const fs::path& file);

    /// The other files that `file` draws on, directly or not, found without parsing anything.
    static std::set<fs::path> filesUsedBy(const fs::path& file);

private:
    struct Part {
        pugi::xml_node element;
        bool copied = false;
    };
    struct File {
        pugi::xml_document document;
        std::string idPrefix;
        std::map<std::string, Part> parts;
    };

    Linker(pugi::xml_node root, const fs::path& file);
    File& open(const fs::path& file);
    void copy(pugi::xml_node element, const fs::path& file);
    void relink(pugi::xml_node element, const fs::path& file);
    std::string resolveUrls(std::string text, const fs::path& file);
    std::string resolve(const std::string& reference, const fs::path& file);

    std::map<fs::path, File> files_;
    pugi::xml_node definitions_;
};

} // namespace bake
