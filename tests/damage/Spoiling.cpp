/*
 * Spoils files of the application folder in memory, leaving those on disk as they are. A caller
 * picks a path from shippedFiles, reads it with shippedBytes and gives both to spoiled, which
 * returns new bytes, or nothing for a missing file. Half and Garbage work on raw bytes, while Cut
 * and Tail parse the text, drop entries from its end and write it out again.
 */
#include "Spoiling.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>

namespace damage {

namespace {

namespace fs = std::filesystem;

/// An atlas or a font lists its entries under its root; the catalogue lists groups of them.
std::vector<pugi::xml_node> entriesOf(const pugi::xml_node& root) {
    std::vector<pugi::xml_node> entries;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // A child with elements inside is a group and gives its children; one without is an entry
        // itself, so a group empty from the start counts as one entry.
        if (child.find_child(
                [](pugi::xml_node node) { return node.type() == pugi::node_element; })) {
            for (const pugi::xml_node entry : child.children()) {
                if (entry.type() == pugi::node_element) {
                    entries.push_back(entry);
                }
            }
        } else {
            entries.push_back(child);
        }
    }
    return entries;
}

std::string cutXml(const std::string& text, double kept) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) {
        throw std::runtime_error("not XML");
    }
    pugi::xml_node root = document.document_element();
    const std::vector<pugi::xml_node> entries = entriesOf(root);
    // Rounds down: 5 entries at 0.5 keep 2, and a single entry at 0.9 keeps none.
    const auto keep = static_cast<std::size_t>(static_cast<double>(entries.size()) * kept);
    for (std::size_t i = keep; i < entries.size(); ++i) {
        // The parent is fetched first, since the entry's handle is dead after the removal. Entries
        // stand in document order, so no later one belongs to a group already emptied.
        pugi::xml_node parent = entries[i].parent();
        parent.remove_child(entries[i]);
        // A group that the cut emptied goes with its entries.
        if (parent != root && entriesOf(parent).empty() && !parent.first_child()) {
            root.remove_child(parent);
        }
    }
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

std::string cutJson(const std::string& text, double kept) {
    // The ordered type keeps the keys as the file has them; the plain one would sort them, and
    // other keys would be lost.
    const auto table = nlohmann::ordered_json::parse(text);
    nlohmann::ordered_json shorter = nlohmann::ordered_json::object();
    const auto keep = static_cast<std::size_t>(static_cast<double>(table.size()) * kept);
    for (const auto& [key, value] : table.items()) {
        if (shorter.size() == keep) {
            break;
        }
        shorter[key] = value;
    }
    return shorter.dump(2);
}

} // namespace

const char* nameOf(Spoil spoil) {
    switch (spoil) {
    case Spoil::Missing:
        return "missing";
    case Spoil::Empty:
        return "empty";
    case Spoil::Half:
        return "half";
    case Spoil::Garbage:
        return "garbage";
    case Spoil::Cut:
        return "cut";
    case Spoil::Tail:
        return "tail";
    }
    return "?";
}

bool canCut(const std::string& path) {
    return path.ends_with(".xml") || path.ends_with(".json");
}

std::optional<base::Bytes> spoiled(const std::string& path, const base::Bytes& bytes, Spoil spoil) {
    switch (spoil) {
    case Spoil::Missing:
        return std::nullopt;
    case Spoil::Empty:
        return base::Bytes{};
    case Spoil::Half:
        return base::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    case Spoil::Garbage: {
        // Seeded from the path, so that a file gets the same noise again when a failed run is
        // repeated with the same build.
        std::mt19937 chance(static_cast<std::uint32_t>(std::hash<std::string>()(path)));
        base::Bytes noise(bytes.size());
        std::ranges::generate(noise, [&] { return static_cast<std::uint8_t>(chance()); });
        return noise;
    }
    case Spoil::Cut:
    case Spoil::Tail: {
        const double kept = spoil == Spoil::Cut ? 0.5 : 0.9;
        const std::string text(bytes.begin(), bytes.end());
        const std::string cut = path.ends_with(".xml") ? cutXml(text, kept) : cutJson(text, kept);
        return base::Bytes(cut.begin(), cut.end());
    }
    }
    return bytes;
}

std::vector<std::string> shippedFiles() {
    const fs::path app = TIDEWELL_APP_DIR;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(app)) {
        const std::string relative = fs::relative(entry.path(), app).generic_string();
        // A path without a slash lies directly in the folder and is left out; generic_string
        // writes forward slashes on every platform.
        if (entry.is_regular_file() && relative.find('/') != std::string::npos) {
            files.push_back(relative);
        }
    }
    // Directory order is unspecified, and the damage tests deal out the ways of spoiling by
    // position in this list.
    std::ranges::sort(files);
    return files;
}

base::Bytes shippedBytes(const std::string& path) {
    std::ifstream in(fs::path(TIDEWELL_APP_DIR) / path, std::ios::binary);
    return base::Bytes(std::istreambuf_iterator<char>(in), {});
}

bool everything() {
    const char* all = std::getenv("TIDEWELL_DAMAGE_ALL");
    // Unset, empty and "0" mean no; other text, even "no", means yes.
    return all != nullptr && *all != '\0' && std::string(all) != "0";
}

} // namespace damage
