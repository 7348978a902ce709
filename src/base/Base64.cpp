#include "base/Base64.h"

#include <sodium.h>

namespace base {

namespace {

constexpr int VARIANT = sodium_base64_VARIANT_ORIGINAL;

} // namespace

std::string encodeBase64(ByteSpan bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), VARIANT), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), VARIANT);
    text.pop_back();
    return text;
}

std::optional<Bytes> decodeBase64(std::string_view text) {
    if (text.empty()) {
        return Bytes();
    }
    // The library would pass over a NUL as it does over the line breaks.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    Bytes bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), "\r\n", &length,
                          nullptr, VARIANT) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

} // namespace base
