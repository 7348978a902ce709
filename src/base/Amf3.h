#pragma once

#include "base/Bytes.h"
#include "base/Value.h"

namespace base {

/// One AMF3 value. A map is written as a dynamic object of its `typeName`, with its first
/// `sealedCount` entries as sealed members.
Bytes encodeAmf3(const Value& value);

/// The AMF3 value at the start of the bytes. Throws `Error` for input that is truncated,
/// oversized, too deep or cyclic.
Value decodeAmf3(ByteSpan bytes);

} // namespace base
