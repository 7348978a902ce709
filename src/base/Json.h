#pragma once

#include "base/Value.h"

#include <limits>
#include <optional>

namespace base {

/// Nothing when the text is not valid JSON, nests deeper than any record does, or holds more than
/// `mostValues` values (each element, member and container counts). Keys keep their order.
std::optional<Value> parseJson(std::string_view text,
                               std::size_t mostValues = std::numeric_limits<std::size_t>::max());

/// Compact JSON. Whole numbers have no fraction, numbers that are not finite are null, and bytes
/// that are not UTF-8 become U+FFFD.
std::string toJson(const Value& value);

} // namespace base
