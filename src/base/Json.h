#pragma once

#include "base/Value.h"

#include <optional>

namespace base {

/// Nothing when the text is not valid JSON or nests deeper than any record does. Keys keep their
/// order.
std::optional<Value> parseJson(std::string_view text);

/// Compact JSON. Whole numbers have no fraction, numbers that are not finite are null, and bytes
/// that are not UTF-8 become U+FFFD.
std::string toJson(const Value& value);

} // namespace base
