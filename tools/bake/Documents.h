// JSON and XML files. One that does not parse is reported with its name and line.
#pragma once

#include "Files.h"

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

#include <initializer_list>

namespace bake {

using Json = nlohmann::json;

Json readJson(const fs::path& file);
pugi::xml_document readXml(const fs::path& file);

/// Refuses anything but an object with some of these keys: a misspelt one must not go unnoticed.
void expectKeys(const Json& object, std::initializer_list<std::string_view> keys);

/// `root` and all elements in it, in document order.
std::vector<pugi::xml_node> elementsOf(pugi::xml_node root);

using Numbers = std::initializer_list<std::pair<const char*, double>>;

/// Gives `element` further attributes, each to two decimals at most.
void addNumbers(pugi::xml_node element, Numbers attributes);
void writeXml(const fs::path& file, const pugi::xml_document& document);

} // namespace bake
