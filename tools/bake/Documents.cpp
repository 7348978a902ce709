/*
 * JSON and XML pass between disk and memory here, by way of readFile and writeFile. The readers
 * throw a FileError for text that does not parse, while expectKeys throws an error without a file
 * name, for a caller to add one.
 */
#include "Documents.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bake {

Json readJson(const fs::path& file) {
    return blaming(file, [&] { return Json::parse(readFile(file)); });
}

pugi::xml_document readXml(const fs::path& file) {
    const std::string text = readFile(file);
    pugi::xml_document document;
    if (const auto result = document.load_buffer(text.data(), text.size()); !result) {
        const auto line = 1 + std::ranges::count(text.substr(0, result.offset), '\n');
        throw FileError(file, fmt::format("line {}: {}", line, result.description()));
    }
    return document;
}

void expectKeys(const Json& object, std::initializer_list<std::string_view> keys) {
    if (!object.is_object())
        throw std::runtime_error("expected an object, not " + object.dump());
    // An absent key passes here.
    for (const auto& item : object.items())
        if (std::ranges::find(keys, item.key()) == keys.end())
            throw std::runtime_error(fmt::format("unknown key \"{}\"", item.key()));
}

std::vector<pugi::xml_node> elementsOf(pugi::xml_node root) {
    std::vector<pugi::xml_node> elements{root};
    // The walk covers what lies below `root` but not `root` itself, which is therefore put in
    // first.
    root.find_node([&](pugi::xml_node node) {
        if (node.type() == pugi::node_element)
            elements.push_back(node);
        // True would end the walk at this node.
        return false;
    });
    return elements;
}

void addNumbers(pugi::xml_node element, Numbers attributes) {
    // Rounded by way of hundredths: 2.3456 becomes 235 and then 2.35.
    for (const auto& [name, value] : attributes)
        element.append_attribute(name) = fmt::format("{}", std::round(value * 100) / 100).c_str();
}

void writeXml(const fs::path& file, const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "  ");
    writeFile(file, text.str());
}

} // namespace bake
