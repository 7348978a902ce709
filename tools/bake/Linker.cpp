/*
 * Pulls the parts that a home document names in other files into it. Resolving a reference opens
 * its file once, copies the part into a new defs element and relinks that copy, which can resolve
 * further references in turn. These steps share the map of opened files, where each part is marked
 * once it is in the document. Apart from this, a plain text scan lists the files that references
 * lead to.
 */
#include "Linker.h"

#include <fmt/core.h>

namespace bake {
namespace {

fs::path beside(const fs::path& file, const std::string& relative) {
    return (file.parent_path() / relative).lexically_normal();
}

void collectFiles(const fs::path& file, std::set<fs::path>& found) {
    constexpr std::string_view EXTENSION = ".svg";
    const std::string text = readFile(file);
    for (auto mark = text.find('#'); mark != text.npos; mark = text.find('#', mark + 1)) {
        if (!std::string_view(text).substr(0, mark).ends_with(EXTENSION))
            continue;
        // Goes back to the quote, bracket or space before the name, so url('../a.svg#b') gives
        // ../a.svg.
        const auto start = text.find_last_of("\"'( ", mark) + 1;
        const fs::path other = beside(file, text.substr(start, mark - start));
        // A missing file is entered too, but not read. Only new entries are searched, so files
        // that name each other end the recursion.
        if (found.insert(other).second && fs::is_regular_file(other))
            collectFiles(other, found);
    }
}

} // namespace

std::set<fs::path> Linker::filesUsedBy(const fs::path& file) {
    std::set<fs::path> found;
    collectFiles(file, found);
    return found;
}

void Linker::link(pugi::xml_node root, const fs::path& file) {
    // Collected before the definitions are added: `copy` relinks those itself, and a second pass
    // would look for their new ids in the home file.
    const auto elements = elementsOf(root);
    // References resolve to normal paths, so a link back to the home file only finds its entry
    // under such a path.
    const fs::path home = file.lexically_normal();
    Linker linker(root, home);
    for (const pugi::xml_node element : elements)
        linker.relink(element, home);
}

Linker::Linker(pugi::xml_node root, const fs::path& file)
    : definitions_(root.prepend_child("defs")) {
    File& home = files_[file];
    // Home parts count as copied, so references to them are checked but bring nothing in.
    for (const pugi::xml_node element : elementsOf(root))
        if (const auto id = element.attribute("id"))
            home.parts[id.value()] = {.element = element, .copied = true};
}

Linker::File& Linker::open(const fs::path& file) {
    const auto [entry, isNew] = files_.try_emplace(file);
    File& shared = entry->second;
    if (!isNew)
        return shared;

    shared.document = readXml(file);
    // The home file is the first entry, so the first shared file gets "shared2-".
    shared.idPrefix = fmt::format("shared{}-", files_.size());
    const auto elements = elementsOf(shared.document.document_element());
    for (const pugi::xml_node element : elements)
        if (auto id = element.attribute("id")) {
            // The map keeps the old id, which references use, while copies carry the new one. Of
            // duplicates, the first counts.
            shared.parts.try_emplace(id.value(), Part{element});
            id = (shared.idPrefix + id.value()).c_str();
        }
    // Style rules apply without being referenced, so they come along at once, but after all parts
    // are listed, since their urls may name them.
    for (const pugi::xml_node element : elements)
        if (element.name() == std::string_view("style"))
            copy(element, file);
    return shared;
}

void Linker::copy(pugi::xml_node element, const fs::path& file) {
    for (const pugi::xml_node inner : elementsOf(definitions_.append_copy(element)))
        relink(inner, file);
}

void Linker::relink(pugi::xml_node element, const fs::path& file) {
    const std::string_view tag = element.name();
    if (tag == "text" || tag == "image")
        throw FileError(file, fmt::format("<{}> is not allowed: draw it with shapes", tag));
    if (tag == "style")
        element.text() = resolveUrls(element.text().get(), file).c_str();
    for (pugi::xml_attribute attribute : element.attributes()) {
        // Covers xlink:href too.
        if (std::string_view(attribute.name()).ends_with("href")) {
            attribute.set_name("href");
            attribute = resolve(attribute.value(), file).c_str();
        } else {
            attribute = resolveUrls(attribute.value(), file).c_str();
        }
    }
}

std::string Linker::resolveUrls(std::string text, const fs::path& file) {
    constexpr std::string_view OPENING = "url(";
    for (auto at = text.find(OPENING); at != text.npos; at = text.find(OPENING, at)) {
        at += OPENING.size();
        const auto length = text.find(')', at) - at;
        std::string reference = text.substr(at, length);
        std::erase_if(reference, [](char c) { return c == '"' || c == '\'' || c == ' '; });
        text.replace(at, length, resolve(reference, file));
    }
    return text;
}

std::string Linker::resolve(const std::string& reference, const fs::path& file) {
    const auto nowhere = [&] {
        return FileError(file, fmt::format("\"{}\" leads nowhere", reference));
    };
    const auto mark = reference.find('#');
    // A bare #id belongs to the file that the element came from, which for a copied part is not
    // the home file.
    const fs::path target = mark == 0 ? file : beside(file, reference.substr(0, mark));
    if (mark == reference.npos || !(files_.contains(target) || fs::is_regular_file(target)))
        throw nowhere();

    File& owner = open(target);
    const auto found = owner.parts.find(reference.substr(mark + 1));
    if (found == owner.parts.end())
        throw nowhere();
    if (auto& part = found->second; !part.copied) {
        // Marked first, because copying resolves the part's own references, which may lead back
        // here.
        part.copied = true;
        copy(part.element, target);
    }
    return '#' + owner.idPrefix + found->first;
}

} // namespace bake
