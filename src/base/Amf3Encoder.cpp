/*
 * Writes a Value as AMF3 bytes, depth first, into one buffer. writeValue chooses the form by what
 * the value holds, and arrays and objects call it again for their contents. Texts and traits
 * already written go out as table indexes, numbered in the order the decoder will count them;
 * arrays and objects are always written in full. An Encoder serves one value, as its tables belong
 * to the bytes in its buffer.
 */
#include "base/Amf3.h"
#include "base/Amf3Format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

namespace base {

namespace {

using namespace amf3;

/// How many of a map's first entries are written as sealed members.
std::size_t sealedCountOf(const Map& map) {
    const std::size_t declared = std::min(map.sealedCount, map.size());
    // An empty name ends the dynamic members, so only a sealed member can have it.
    const auto unnamed =
        std::find_if(map.begin(), map.end(), [](const auto& entry) { return entry.first.empty(); });
    // With one declared member and the empty name at index 2, three entries become sealed.
    return unnamed == map.end()
               ? declared
               : std::max(declared, static_cast<std::size_t>(unnamed - map.begin()) + 1);
}

class Encoder {
public:
    void writeValue(const Value& value) {
        budget.enterValue();
        if (const Map* map = value.map()) {
            writeObject(*map);
        } else if (const List* list = value.list()) {
            writeArray(*list);
        } else if (const std::string* text = value.text()) {
            writeMarker(Marker::String);
            writeString(*text);
        } else if (const double* number = value.number()) {
            writeNumber(*number);
        } else if (const bool* flag = value.flag()) {
            writeMarker(*flag ? Marker::True : Marker::False);
        } else {
            writeMarker(Marker::Null);
        }
        budget.leaveValue();
    }

    Bytes out;

private:
    void writeByte(std::uint64_t bits) { out.push_back(static_cast<std::uint8_t>(bits)); }
    void writeMarker(Marker marker) { out.push_back(static_cast<std::uint8_t>(marker)); }

    /// Seven bits to a byte, the high bit saying that more follow; a fourth byte holds eight.
    void writeU29(std::size_t bits) {
        // Values of up to 21 bits use seven-bit bytes and skip leading zeros: 128 becomes 81 00.
        // Larger ones always take four bytes, even if the first carries only zero bits. Anything
        // above 29 bits would be lost.
        const unsigned lastBits = bits >> 21U != 0 ? 8 : 7;
        for (const unsigned shift : {lastBits + 14, lastBits + 7, lastBits}) {
            if (bits >> shift != 0 || lastBits == 8) {
                writeByte(bits >> shift | 0x80U);
            }
        }
        writeByte(bits & ((1U << lastBits) - 1));
    }

    void writeNumber(double number) {
        const bool isNegativeZero = number == 0 && std::signbit(number);
        // NaN fails the comparisons and is written as a double, and so is negative zero, whose
        // sign an integer cannot hold.
        if (number >= -INTEGER_SIGN && number < INTEGER_SIGN && number == std::trunc(number) &&
            !isNegativeZero) {
            writeMarker(Marker::Integer);
            // The mask keeps the low 29 bits, so -1 is written as 0x1FFFFFFF.
            writeU29(static_cast<std::int32_t>(number) & (2 * INTEGER_SIGN - 1));
            return;
        }
        writeMarker(Marker::Double);
        for (int shift = 56; shift >= 0; shift -= 8) {
            writeByte(std::bit_cast<std::uint64_t>(number) >> shift);
        }
    }

    void writeString(std::string_view text) {
        budget.spend(text.size());
        if (!text.empty()) {
            // The table's size before insertion is the new text's index. The keys are views into
            // the value, which must stay unchanged while it is encoded.
            const auto [known, isNew] = strings.try_emplace(text, strings.size());
            if (!isNew) {
                writeU29(known->second << 1U);
                return;
            }
        }
        writeU29(text.size() << 1U | INLINE);
        out.insert(out.end(), text.begin(), text.end());
    }

    void writeArray(const List& list) {
        writeMarker(Marker::Array);
        writeU29(list.size() << 1U | INLINE);
        // Ends the named part that comes before the items; a list has none.
        writeString("");
        for (const Value& item : list) {
            writeValue(item);
        }
    }

    void writeObject(const Map& map) {
        const auto firstDynamic = map.begin() + static_cast<std::ptrdiff_t>(sealedCountOf(map));
        std::vector<std::string_view> names{map.typeName};
        for (auto entry = map.begin(); entry != firstDynamic; ++entry) {
            names.emplace_back(entry->first);
        }
        writeMarker(Marker::Object);
        writeTraits(names);
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
            if (entry >= firstDynamic) {
                writeString(entry->first);
            }
            writeValue(entry->second);
        }
        // Needed even without dynamic members, because writeTraits marks every object as dynamic.
        writeString("");
    }

    /// Given the type's name, followed by those of its sealed members.
    void writeTraits(const std::vector<std::string_view>& names) {
        // The whole list is the key, so traits are shared only when the type name and the sealed
        // names match in the same order.
        const auto [known, isNew] = traits.try_emplace(names, traits.size());
        writeU29(isNew ? (names.size() - 1) << 4U | DYNAMIC | INLINE_TRAITS | INLINE
                       : known->second << 2U | INLINE);
        for (const std::string_view name : names) {
            budget.spend(Budget::VALUE_COST);
            if (isNew) {
                writeString(name);
            } else {
                // Reused names are charged too, as the decoder does when it copies known traits;
                // for new ones writeString charges the text.
                budget.spend(name.size());
            }
        }
    }

    Budget budget;
    std::map<std::string_view, std::size_t> strings;
    std::map<std::vector<std::string_view>, std::size_t> traits;
};

} // namespace

Bytes encodeAmf3(const Value& value) {
    Encoder encoder;
    encoder.writeValue(value);
    return std::move(encoder.out);
}

} // namespace base
