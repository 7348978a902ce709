#pragma once

#include "base/Error.h"

#include <cstddef>
#include <cstdint>

/// What the AMF3 encoder and decoder agree on.
namespace base::amf3 {

enum class Marker : std::uint8_t {
    Undefined,
    Null,
    False,
    True,
    Integer,
    Double,
    String,
    XmlDocument,
    Date,
    Array,
    Object,
    Xml,
    ByteArray,
    IntVector,
    UintVector,
    DoubleVector,
    ObjectVector,
    Dictionary,
};

/// Integers have 29 bits, of which this is the sign.
constexpr std::int32_t INTEGER_SIGN = 1 << 28;

// The low bits of the number that opens a string or an object. Without the first it is a reference.
constexpr std::uint32_t INLINE = 1;
constexpr std::uint32_t INLINE_TRAITS = 2;
constexpr std::uint32_t EXTERNALIZABLE = 4;
constexpr std::uint32_t DYNAMIC = 8;

constexpr std::size_t MAX_DEPTH = 128;

/// Bounds a value's depth, and its size with every reference written out. Both directions count
/// alike, so that whatever is written can be read.
class Budget {
public:
    void enterValue() {
        spend(VALUE_COST);
        if (++depth > MAX_DEPTH) {
            throw Error("The AMF3 value nests too deeply", Error::Kind::Syntax);
        }
    }

    void leaveValue() { --depth; }

    void spend(std::size_t bytes) {
        if (bytes > left) {
            throw Error("The AMF3 value is too large", Error::Kind::Syntax);
        }
        left -= bytes;
    }

    /// What a value or a member's name counts for, besides its text.
    static constexpr std::size_t VALUE_COST = 64;

private:
    /// Room for some hundreds of times the largest record.
    std::size_t left = std::size_t{32} << 20U;
    std::size_t depth = 0;
};

} // namespace base::amf3
