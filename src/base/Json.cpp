/*
 * Turns JSON text into a `Value` and back. Reading follows the parser's events: scalars go through
 * `add`, containers are opened by `enter` and closed by `leave`, and a finished value goes to
 * `place`, which puts it in the innermost open container or makes it the result. A callback that
 * returns false ends the parse, which is how the limits on depth and count take effect. Writing is
 * a recursion over the value that appends to one string.
 */
#include "base/Json.h"

#include "base/Amf3Format.h"
#include "base/Numbers.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace base {

namespace {

using nlohmann::json;

constexpr std::size_t MAX_DEPTH = 32;
static_assert(MAX_DEPTH * 4 <= amf3::MAX_DEPTH, "a reply kept inside a record must still load");

/// Puts a value together from the parser's events.
class Builder final : public json::json_sax_t {
public:
    explicit Builder(std::size_t mostValues) : valuesLeft(mostValues) {}

    bool null() override { return add({}); }
    bool boolean(bool flag) override { return add(flag); }
    // A `Value` keeps numbers as doubles, so integers beyond 2^53 can lose their last digits:
    // 9007199254740993 becomes 9007199254740992.
    bool number_integer(std::int64_t number) override { return add(number); }
    bool number_unsigned(std::uint64_t number) override { return add(number); }
    bool number_float(double number, const std::string& /*text*/) override { return add(number); }
    bool string(std::string& text) override { return add(std::move(text)); }
    bool binary(json::binary_t& /*bytes*/) override { return false; }

    bool start_object(std::size_t /*size*/) override { return enter(Map()); }
    bool start_array(std::size_t /*size*/) override { return enter(List()); }
    bool end_object() override { return leave(); }
    bool end_array() override { return leave(); }

    // The name waits in its own level until the member's value is complete, so the names inside a
    // nested object do not overwrite it.
    bool key(std::string& name) override {
        open.back().key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const json::exception& /*error*/) override {
        return false;
    }

    Value result;

private:
    using Container = std::variant<List, Map>;

    struct Level {
        Container container;
        std::string key;
    };

    // The new level is pushed before the check, so 32 open containers pass and the 33rd ends the
    // parse. The container is counted here, which is why `leave` calls `place` and not `add`.
    bool enter(Container container) {
        open.push_back({std::move(container)});
        return open.size() <= MAX_DEPTH && count();
    }

    /// Stops the parse once the text holds more values than it may.
    bool count() {
        if (valuesLeft == 0) {
            return false;
        }
        --valuesLeft;
        return true;
    }

    bool leave() {
        Value whole = std::visit([](auto& container) { return Value(std::move(container)); },
                                 open.back().container);
        // The level must go before `place` runs, so that the parent is the innermost container
        // again.
        open.pop_back();
        return place(std::move(whole));
    }

    bool add(Value value) { return count() && place(std::move(value)); }

    bool place(Value value) {
        if (open.empty()) {
            result = std::move(value);
        } else if (auto* list = std::get_if<List>(&open.back().container)) {
            list->push_back(std::move(value));
        } else {
            // A repeated name keeps its first position and takes the last value:
            // {"a":1,"b":2,"a":3} gives a=3, b=2.
            std::get<Map>(open.back().container)[open.back().key] = std::move(value);
        }
        return true;
    }

    std::vector<Level> open;
    std::size_t valuesLeft;
};

std::string quote(const std::string& text) {
    // With the default handler, `dump` would throw on bytes that are not UTF-8.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void write(std::string& out, const Value& value) {
    const char* separator = "";
    if (const Map* map = value.map()) {
        out += '{';
        for (const auto& [key, member] : *map) {
            out.append(std::exchange(separator, ",")).append(quote(key)).append(":");
            write(out, member);
        }
        out += '}';
    } else if (const List* list = value.list()) {
        out += '[';
        for (const Value& item : *list) {
            out += std::exchange(separator, ",");
            write(out, item);
        }
        out += ']';
    } else if (const std::string* text = value.text()) {
        out += quote(*text);
    } else if (const bool* flag = value.flag()) {
        out += *flag ? "true" : "false";
    } else if (const double* number = value.number(); number != nullptr && std::isfinite(*number)) {
        out += numberText(*number);
    } else {
        out += "null";
    }
}

} // namespace

std::optional<Value> parseJson(std::string_view text, std::size_t mostValues) {
    Builder builder(mostValues);
    // The parser takes a NUL for the end of the text, whatever follows it.
    if (text.find('\0') != std::string_view::npos || !json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return std::move(builder.result);
}

std::string toJson(const Value& value) {
    std::string text;
    write(text, value);
    return text;
}

} // namespace base
