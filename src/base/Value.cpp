/*
 * Implements an ordered map and the conversions and comparisons of a dynamic value. A map keeps
 * its entries in a vector and, once it has outgrown a short search, a tree from name to position
 * beside it. Lookups go through `positionOf`, which relies on the tree whenever it is not empty,
 * so a change to the entries must keep the tree in step. Reading what is missing gives a shared
 * null instead of failing, while `Map::operator[]` and `ensureMap` create what they do not find.
 */
#include "base/Value.h"

#include "base/Json.h"
#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace base {

namespace {

/// Up to this many names, walking them is faster than keeping an index.
constexpr std::size_t SMALL_MAP = 16;

// One constant serves every miss, so `get` can return a reference that stays valid after the map
// is gone.
const Value& nullValue() {
    static const Value null;
    return null;
}

} // namespace

Map::Map() = default;

Map::Map(std::initializer_list<Entry> entries) {
    // Going through `operator[]` keeps names unique: a repeated one takes the last value.
    for (const auto& [key, value] : entries) {
        (*this)[key] = value;
    }
}

const Value* Map::find(std::string_view key) const {
    const std::size_t position = positionOf(key);
    return position < size() ? &entries[position].second : nullptr;
}

Value* Map::find(std::string_view key) {
    const std::size_t position = positionOf(key);
    return position < size() ? &entries[position].second : nullptr;
}

bool Map::contains(std::string_view key) const {
    return find(key) != nullptr;
}

const Value& Map::get(std::string_view key) const {
    const Value* value = find(key);
    return value != nullptr ? *value : nullValue();
}

Value& Map::operator[](std::string_view key) {
    if (Value* value = find(key)) {
        return *value;
    }
    entries.emplace_back(std::string(key), Value());
    // The 17th name finds the tree empty, and the loop then indexes all 17 entries; later
    // additions index just the new one. A tree once built is kept up even if erasing brings the
    // map back to 16 names or fewer, since `positionOf` would trust it.
    if (size() > SMALL_MAP || !positions.empty()) {
        for (std::size_t i = positions.size(); i < size(); ++i) {
            positions.emplace(entries[i].first, i);
        }
    }
    return entries.back().second;
}

bool Map::erase(std::string_view key) {
    const std::size_t erased = positionOf(key);
    if (erased == size()) {
        return false;
    }
    // This reads the name from the entry, so it must come before the entry is erased. Entries
    // behind it move up by one, and their positions follow: after erasing position 3, the old 4 is
    // 3.
    positions.erase(entries[erased].first);
    for (auto& [name, position] : positions) {
        if (position > erased) {
            --position;
        }
    }
    // The sealed members come first, so a lower position means that one of them goes.
    if (erased < sealedCount) {
        --sealedCount;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(erased));
    return true;
}

std::size_t Map::size() const {
    return entries.size();
}

bool Map::empty() const {
    return entries.empty();
}

std::vector<Map::Entry>::const_iterator Map::begin() const {
    return entries.begin();
}

std::vector<Map::Entry>::const_iterator Map::end() const {
    return entries.end();
}

bool Map::operator==(const Map& other) const {
    // Names are unique within a map, so with equal sizes it is enough to look up one side's names
    // in the other. `sealedCount` is not compared.
    return typeName == other.typeName && size() == other.size() &&
           std::all_of(begin(), end(), [&other](const Entry& entry) {
               const Value* theirs = other.find(entry.first);
               return theirs != nullptr && *theirs == entry.second;
           });
}

std::size_t Map::positionOf(std::string_view key) const {
    if (!positions.empty()) {
        const auto found = positions.find(key);
        return found != positions.end() ? found->second : size();
    }
    const auto found =
        std::find_if(begin(), end(), [key](const Entry& entry) { return entry.first == key; });
    return static_cast<std::size_t>(found - begin());
}

Value& Value::operator=(Value other) noexcept {
    held = std::move(other.held);
    return *this;
}

Value::operator bool() const {
    if (const bool* value = flag()) {
        return *value;
    }
    if (const double* value = number()) {
        return *value != 0 && !std::isnan(*value);
    }
    if (const std::string* value = text()) {
        return !value->empty();
    }
    return !isNull();
}

double Value::toNumber() const {
    if (const double* value = number()) {
        return *value;
    }
    if (const bool* value = flag()) {
        return *value ? 1 : 0;
    }
    if (const std::string* value = text()) {
        return parseNumber(*value);
    }
    return isNull() ? 0 : std::numeric_limits<double>::quiet_NaN();
}

double Value::toNumberOrZero() const {
    const double value = toNumber();
    return std::isnan(value) ? 0 : value;
}

std::string Value::toText() const {
    // A text is returned bare, where `toJson` would quote it. Numbers are also taken here, because
    // `toJson` would write NaN and the infinities as null.
    if (const std::string* value = text()) {
        return *value;
    }
    if (const double* value = number()) {
        return numberText(*value);
    }
    return toJson(*this);
}

const Value& Value::operator[](std::string_view key) const {
    // Since anything but a map counts as an empty one, lookups can be chained: `value["a"]["b"]`
    // is null when "a" is missing or is a number.
    return entries().get(key);
}

const Map& Value::entries() const {
    static const Map none;
    return map() != nullptr ? *map() : none;
}

Map& Value::ensureMap() {
    // `emplace` destroys what was held, so pointers from `text()` or `list()` are invalid
    // afterwards.
    return map() != nullptr ? *map() : held.emplace<Map>();
}

bool Value::operator==(const Value& other) const {
    const auto isNan = [](const double* value) { return value != nullptr && std::isnan(*value); };
    // The variants are equal only when they hold the same type, so 1 differs from "1". Lists and
    // maps compare their members with this same operator, which carries the NaN rule to every
    // depth.
    return held == other.held || (isNan(number()) && isNan(other.number()));
}

} // namespace base
