#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>

namespace base {

/// The standard alphabet, padded.
std::string encodeBase64(ByteSpan bytes);

/// Nothing when the text is not Base64. Line breaks are passed over.
std::optional<Bytes> decodeBase64(std::string_view text);

} // namespace base
