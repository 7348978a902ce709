#pragma once

#include "base/Bytes.h"
#include "base/Value.h"

namespace base {

/// One AMF3 value. A map is written as a dynamic object of its `typeName`, with its first
/// `sealedCount` entries as sealed members. Throws `Error` rather than write a value that is too
/// large or too deep to be read back.
Bytes encodeAmf3(const Value& value);

/// The AMF3 value at the start of the bytes. Throws `Error` for input that is truncated,
/// oversized, too deep or cyclic. What a `Value` has no type for becomes the nearest thing: a date
/// its milliseconds, XML a text, a vector or a byte array a list, a dictionary or an array with
/// named members a map.
Value decodeAmf3(ByteSpan bytes);

} // namespace base
