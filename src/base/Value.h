#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace base {

class Value;
using List = std::vector<Value>;

/// Named values, in the order in which their names were first set. Adding or erasing a name
/// invalidates references to the values.
class Map {
public:
    using Entry = std::pair<std::string, Value>;

    Map();
    Map(std::initializer_list<Entry> entries);

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const;
    /// The value under the key, or null.
    const Value& get(std::string_view key) const;
    /// The value under the key, added as null when it is missing.
    Value& operator[](std::string_view key);
    bool erase(std::string_view key);

    std::size_t size() const;
    bool empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    /// The same type and the same values under the same names, in whatever order.
    bool operator==(const Map& other) const;

    /// The registered type of an AMF3 object; empty for a plain map. JSON ignores it.
    std::string typeName;
    /// How many of the first entries are that type's sealed members.
    std::size_t sealedCount = 0;

private:
    /// `size()` when the key is missing.
    std::size_t positionOf(std::string_view key) const;

    std::vector<Entry> entries;
    /// Empty while the map is small enough to search. A tree, as no choice of keys slows one down.
    std::map<std::string, std::size_t, std::less<>> positions;
};

/// Whatever a save, a server's reply or the catalogue can hold: null, a flag, a number, a text, a
/// list or a map. Copies are deep, so a value never holds a cycle.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : held(flag) {}
    template <class Number>
    requires std::integral<Number> || std::floating_point<Number> Value(Number number)
        : held(static_cast<double>(number)) {}
    Value(const char* text) : held(std::string(text)) {}
    Value(std::string_view text) : held(std::string(text)) {}
    Value(std::string text) : held(std::move(text)) {}
    Value(List list) : held(std::move(list)) {}
    Value(Map map) : held(std::move(map)) {}

    Value(const Value&) = default;
    Value(Value&&) = default;
    /// By value, so that a value can be replaced with one of its own members.
    Value& operator=(Value other) noexcept;
    ~Value() = default;

    bool isNull() const { return std::holds_alternative<std::monostate>(held); }

    /// What is held when it is of that type, else nullptr.
    const bool* flag() const { return std::get_if<bool>(&held); }
    const double* number() const { return std::get_if<double>(&held); }
    const std::string* text() const { return std::get_if<std::string>(&held); }
    const List* list() const { return std::get_if<List>(&held); }
    const Map* map() const { return std::get_if<Map>(&held); }
    Map* map() { return std::get_if<Map>(&held); }

    /// False for null, false, 0, NaN and the empty text; true for everything else.
    explicit operator bool() const;
    /// Null is 0, a flag 0 or 1, a text as `parseNumber` reads it, a list or a map NaN.
    double toNumber() const;
    /// `toNumber`, with 0 in place of NaN.
    double toNumberOrZero() const;
    /// "null", "true", "false", a number as `numberText` writes it; JSON for a list or a map.
    std::string toText() const;

    /// The member of a map; null when it is missing or this is no map.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    /// The map that is held; an empty one when this is no map.
    const Map& entries() const;
    /// The map that is held, after replacing anything else with an empty one.
    Map& ensureMap();

    /// Deep equality, in which NaN equals NaN.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, List, Map> held;
};

} // namespace base
