/*
 * Turns the XML document of game data into GameObject entries and answers lookups on them. read()
 * takes the root's children as groups and their children as entries; readEntry() turns attributes
 * into typed fields and nested elements into numbered records. read() fills three tables side by
 * side: by group and id, in file order, and by the id's last two characters, which is how find()
 * with an id alone learns the group.
 */
#include "game/Catalogue.h"

#include "base/Error.h"
#include "base/Json.h"
#include "game/model/GameObject.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <cmath>

namespace game {

namespace {

// An id shorter than two characters is its own suffix.
std::string_view suffixOf(std::string_view id) {
    return id.substr(id.size() - std::min<std::size_t>(id.size(), 2));
}

/// Texts stay in the form that an XML attribute has, which the device font reads as HTML.
std::string escaped(std::string_view plain) {
    std::string text;
    for (const char character : plain) {
        switch (character) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '"':
            text += "&quot;";
            break;
        case '\t':
        case '\n':
        case '\r':
            text += fmt::format("&#x{:X};", static_cast<int>(character));
            break;
        default:
            text += character;
        }
    }
    return text;
}

bool looksLikeJson(std::string_view text) {
    return text.starts_with('{') || text.starts_with('[');
}

Value fieldValue(const pugi::xml_attribute& attribute) {
    const std::string_view name = attribute.name();
    const std::string_view plain = attribute.value();
    // The format attribute is exempt, so its value may begin with a bracket and still be taken as
    // text.
    if (name != "format" && looksLikeJson(plain)) {
        if (auto parsed = base::parseJson(plain)) {
            return *std::move(parsed);
        }
        throw base::Error(fmt::format("The catalogue attribute {} is not JSON: {}", name, plain),
                          base::Error::Kind::Syntax);
    }
    std::string text = escaped(plain);
    const double number = base::parseNumber(text);
    // A result of 0 counts as a number just for the text 0 itself; from another text, 0 and NaN
    // both mean that it stays a text.
    const bool isNumber = text == "0" || (number != 0 && !std::isnan(number));
    return isNumber ? Value(number) : Value(std::move(text));
}

Map subRecord(const pugi::xml_node& element) {
    Map record;
    for (const auto& attribute : element.attributes()) {
        const std::string_view plain = attribute.value();
        auto parsed = looksLikeJson(plain) ? base::parseJson(plain) : std::nullopt;
        // Unlike in fieldValue, broken JSON is kept as text here, and plain numbers stay texts.
        record[attribute.name()] = parsed ? *std::move(parsed) : Value(escaped(plain));
    }
    return record;
}

std::vector<pugi::xml_node> elementsIn(const pugi::xml_node& parent) {
    std::vector<pugi::xml_node> elements;
    for (const auto& child : parent.children()) {
        if (child.type() == pugi::node_element) {
            elements.push_back(child);
        }
    }
    return elements;
}

std::shared_ptr<GameObject> readEntry(const pugi::xml_node& element, std::string_view group) {
    Map fields{{"group", group}};
    for (const auto& attribute : element.attributes()) {
        fields[attribute.name()] = fieldValue(attribute);
    }
    // The id must have come out as a text, so one that reads as a number is refused like a missing
    // one.
    if (fields.get("id").text() == nullptr) {
        throw base::Error(fmt::format("An entry of the catalogue group {} has no id", group),
                          base::Error::Kind::Type);
    }

    // Counts child elements of all names together, including those without attributes: for
    // children a, b, a the records of a get the keys 0 and 2, and that of b gets 1. The keys thus
    // keep the order in the file.
    int position = 0;
    for (const auto& child : elementsIn(element)) {
        Value& records = fields[child.name()];
        if (!records) {
            records = Map();
        }
        if (Map* numbered = records.map();
            numbered != nullptr && !child.first_attribute().empty()) {
            (*numbered)[std::to_string(position)] = subRecord(child);
        }
        ++position;
    }

    auto entry = std::make_shared<GameObject>(fields);
    entry->is_asset = true;
    return entry;
}

} // namespace

void Catalogue::read(const pugi::xml_document& document) {
    for (const auto& groupElement : elementsIn(document.document_element())) {
        const std::string name = groupElement.name();
        for (const auto& element : elementsIn(groupElement)) {
            const auto entry = readEntry(element, name);
            groups[name][entry->id] = entry;
            order[name].push_back(entry->id);
            // The first group seen for a suffix keeps it, so an ending has to belong to one group
            // for a lookup by id alone to reach its entries.
            suffix_to_class.emplace(suffixOf(entry->id), name);
        }
    }
}

const Catalogue::Group& Catalogue::group(std::string_view name) const {
    // Static, so that the returned reference outlives the call.
    static const Group none;
    const auto found = groups.find(name);
    return found == groups.end() ? none : found->second;
}

std::vector<GameObject*> Catalogue::inOrder(std::string_view groupName) const {
    std::vector<GameObject*> entries;
    if (const auto ids = order.find(groupName); ids != order.end()) {
        for (const std::string& id : ids->second) {
            // An id in the list that has no entry in the group is skipped, as the list can be
            // changed from outside.
            if (GameObject* entry = find(groupName, id)) {
                entries.push_back(entry);
            }
        }
    }
    return entries;
}

GameObject* Catalogue::find(std::string_view groupName, std::string_view id) const {
    const Group& entries = group(groupName);
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second.get();
}

GameObject* Catalogue::find(std::string_view id) const {
    const auto owner = suffix_to_class.find(suffixOf(id));
    return owner == suffix_to_class.end() ? nullptr : find(owner->second, id);
}

} // namespace game
