/*
 * Turns AMF3 bytes into a Value in one forward pass. readValue takes a marker and hands it to
 * readAfter; kinds that can be referred to go on through readReferable to readBody, which calls
 * readValue again for nested values. Texts, traits and objects enter three tables as they are met,
 * and later references are indexes into these, so the order of entry must follow the format
 * exactly. A reference to an object decodes its remembered bytes again with the tables frozen. One
 * budget is charged throughout, for repeated content as well.
 */
#include "base/Amf3.h"
#include "base/Amf3Format.h"

#include <bit>

namespace base {

namespace {

using namespace amf3;

[[noreturn]] void refuse(const std::string& why) {
    throw Error("The AMF3 value " + why, Error::Kind::Syntax);
}

// The result points into the table and is valid only until the table grows. readTraits therefore
// returns a copy, as reading the members may add traits.
template <class Item>
const Item& lookUp(const std::vector<Item>& table, std::uint32_t index) {
    if (index >= table.size()) {
        refuse("refers to something it does not hold");
    }
    return table[index];
}

/// Values share nothing, so a reference to an object is followed by reading the object's bytes
/// again. No count in the input is trusted with an allocation.
class Decoder {
public:
    explicit Decoder(ByteSpan bytes) : rest(bytes) {}

    Value readValue() {
        budget.enterValue();
        Value value = readAfter(static_cast<Marker>(readBits(1)));
        budget.leaveValue();
        return value;
    }

private:
    struct Traits {
        std::string_view typeName;
        std::vector<std::string_view> sealedNames;
        bool isDynamic = false;
    };

    // The body starts right after the header and runs to the end of the input, since the object's
    // own length is not known when it is noted.
    struct Referable {
        Marker marker = Marker::Object;
        std::uint32_t header = 0;
        ByteSpan body;
        bool isComplete = false;
    };

    ByteSpan take(std::size_t count) {
        if (count > rest.size()) {
            refuse("is cut short");
        }
        // The old span is returned, cut to count bytes, while rest moves past them.
        return std::exchange(rest, rest.subspan(count)).first(count);
    }

    std::uint64_t readBits(std::size_t byteCount) {
        std::uint64_t bits = 0;
        // The highest byte comes first: 01 02 gives 258.
        for (const std::uint8_t byte : take(byteCount)) {
            bits = bits << 8U | byte;
        }
        return bits;
    }

    double readDouble() { return std::bit_cast<double>(readBits(8)); }

    // The first three bytes give seven bits each while their high bit is set, and a fourth gives
    // all eight, 29 in total. 81 00 reads as 1 << 7 | 0, which is 128.
    std::uint32_t readU29() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t byte = take(1)[0];
            bits = bits << 7U | (byte & 0x7FU);
            if (byte < 0x80) {
                return bits;
            }
        }
        return bits << 8U | take(1)[0];
    }

    std::string_view readString() {
        const std::uint32_t header = readU29();
        const bool isInline = (header & INLINE) != 0;
        const std::string_view text =
            isInline ? asText(take(header >> 1U)) : lookUp(strings, header >> 1U);
        // The empty text never takes a place in the table; storing it would shift every later
        // reference.
        if (isInline && !text.empty() && !isRereading) {
            strings.push_back(text);
        }
        // A reference is charged the full length of its text, although it takes only a few bytes
        // of input.
        budget.spend(text.size());
        return text;
    }

    Value readAfter(Marker marker) {
        switch (marker) {
        case Marker::Undefined:
        case Marker::Null:
            return {};
        case Marker::False:
        case Marker::True:
            return marker == Marker::True;
        case Marker::Integer:
            // Extends the sign of a 29-bit number: 0x1FFFFFFF becomes 0x0FFFFFFF after the
            // exclusive or, and -1 after the subtraction, while 5 stays 5.
            return (static_cast<std::int32_t>(readU29()) ^ INTEGER_SIGN) - INTEGER_SIGN;
        case Marker::Double:
            return readDouble();
        case Marker::String:
            return readString();
        default:
            return readReferable(marker);
        }
    }

    Value readReferable(Marker marker) {
        if (marker > Marker::Dictionary) {
            refuse("has an unknown marker");
        }
        const std::uint32_t header = readU29();
        if ((header & INLINE) == 0) {
            return reread(lookUp(objects, header >> 1U));
        }
        if (isRereading) {
            return readBody(marker, header);
        }
        // The place is taken before the body is read, because objects are numbered by where they
        // begin. Nested objects may make the vector move, so the entry is found again by its
        // index.
        const std::size_t index = objects.size();
        objects.push_back({marker, header, rest});
        Value value = readBody(marker, header);
        objects[index].isComplete = true;
        return value;
    }

    Value reread(Referable object) {
        // An object still being read would lead back into itself without end.
        if (!object.isComplete) {
            refuse("contains itself");
        }
        const ByteSpan resumeAt = std::exchange(rest, object.body);
        // Rereads can nest, so the earlier state is put back, not simply false; the tables open
        // again only when the outermost one ends.
        const bool wasRereading = std::exchange(isRereading, true);
        Value value = readBody(object.marker, object.header);
        isRereading = wasRereading;
        rest = resumeAt;
        return value;
    }

    Value readBody(Marker marker, std::uint32_t header) {
        const std::uint32_t count = header >> 1U;
        switch (marker) {
        case Marker::Object:
            return readObject(readTraits(header));
        case Marker::Array:
            return readArray(count);
        case Marker::Dictionary:
            return readDictionary(count);
        case Marker::Date:
            return readDouble();
        case Marker::Xml:
        case Marker::XmlDocument:
            budget.spend(count);
            return asText(take(count));
        case Marker::ByteArray:
            return readNumbers(marker, count);
        default:
            return readVector(marker, count);
        }
    }

    // The header's low bits are flags and the count starts at bit 4: 0x2B means inline, new
    // traits, dynamic, with two sealed members.
    Traits readTraits(std::uint32_t header) {
        if ((header & INLINE_TRAITS) == 0) {
            const Traits& known = lookUp(traits, header >> 2U);
            budget.spend(Budget::VALUE_COST + known.typeName.size());
            for (const std::string_view name : known.sealedNames) {
                budget.spend(Budget::VALUE_COST + name.size());
            }
            return known;
        }
        if ((header & EXTERNALIZABLE) != 0) {
            refuse("holds an object in a format of its own");
        }
        const std::size_t sealedCount = header >> 4U;
        // The claimed count is charged in full before the first name is read.
        budget.spend(Budget::VALUE_COST * (1 + sealedCount));
        Traits fresh{.typeName = readString(), .isDynamic = (header & DYNAMIC) != 0};
        while (fresh.sealedNames.size() < sealedCount) {
            fresh.sealedNames.push_back(readString());
        }
        if (!isRereading) {
            traits.push_back(fresh);
        }
        return fresh;
    }

    Map readObject(const Traits& type) {
        Map map;
        map.typeName = type.typeName;
        for (const std::string_view name : type.sealedNames) {
            map[name] = readValue();
        }
        // A repeated sealed name overwrites its entry, so the count comes from the map and not
        // from the list of names.
        map.sealedCount = map.size();
        if (type.isDynamic) {
            readNamedValues(map);
        }
        return map;
    }

    void readNamedValues(Map& map) {
        for (std::string_view name = readString(); !name.empty(); name = readString()) {
            map[name] = readValue();
        }
    }

    // The named part comes first and ends with an empty name. If it holds anything, the result is
    // a map with the items under "0", "1" and so on; otherwise it is a plain list.
    Value readArray(std::uint32_t count) {
        Map named;
        readNamedValues(named);
        if (named.empty()) {
            return readValues(count);
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            named[std::to_string(i)] = readValue();
        }
        return named;
    }

    Map readDictionary(std::uint32_t count) {
        take(1); // whether its keys are weak
        Map map;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Keys that give the same text share one entry, and the later value wins.
            const std::string key = readValue().toText();
            budget.spend(key.size());
            map[key] = readValue();
        }
        return map;
    }

    List readVector(Marker marker, std::uint32_t count) {
        take(1); // whether its length is fixed
        if (marker != Marker::ObjectVector) {
            return readNumbers(marker, count);
        }
        // The name is not used, but it must be read to reach the items and may take a place in the
        // text table.
        readString(); // the type of its items
        return readValues(count);
    }

    List readValues(std::uint32_t count) {
        List list;
        while (list.size() < count) {
            list.push_back(readValue());
        }
        return list;
    }

    List readNumbers(Marker marker, std::uint32_t count) {
        // These items do not pass through readValue, so their cost is charged here at once.
        budget.spend(Budget::VALUE_COST * count);
        List list;
        while (list.size() < count) {
            if (marker == Marker::DoubleVector) {
                list.emplace_back(readDouble());
            } else if (marker == Marker::IntVector) {
                // The cast brings back the sign: FFFFFFFF becomes -1.
                list.emplace_back(static_cast<std::int32_t>(readBits(4)));
            } else {
                list.emplace_back(readBits(marker == Marker::UintVector ? 4 : 1));
            }
        }
        return list;
    }

    ByteSpan rest;
    Budget budget;
    /// Bytes that are read a second time add nothing to the three tables.
    bool isRereading = false;
    std::vector<std::string_view> strings;
    std::vector<Traits> traits;
    std::vector<Referable> objects;
};

} // namespace

// Bytes after the first value are ignored.
Value decodeAmf3(ByteSpan bytes) {
    return Decoder(bytes).readValue();
}

} // namespace base
