/*
 * Converts between raw bytes and Base64 text with libsodium, using one variant both ways.
 */
#include "base/Base64.h"

#include <sodium.h>

#include <algorithm>

namespace base {

namespace {

constexpr int VARIANT = sodium_base64_VARIANT_ORIGINAL;

} // namespace

std::string encodeBase64(ByteSpan bytes) {
    // The length includes a closing NUL, which libsodium writes into the string and `pop_back`
    // drops.
    std::string text(sodium_base64_encoded_len(bytes.size(), VARIANT), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), VARIANT);
    text.pop_back();
    return text;
}

std::optional<Bytes> decodeBase64(std::string_view text) {
    if (text.empty()) {
        return Bytes();
    }
    // The library would pass over a NUL, and take bytes beyond ASCII for "/".
    if (std::any_of(text.begin(), text.end(),
                    [](unsigned char byte) { return byte == 0 || byte > 0x7F; })) {
        return std::nullopt;
    }
    // Base64 never decodes to more bytes than it has characters, so this is room enough until
    // `length` is known.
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
