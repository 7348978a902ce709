/*
 * Rounds, wraps, prints and parses doubles without regard to the locale. Printing takes the
 * shortest digits from `std::to_chars` and lays them out by their exponent; parsing strips white
 * space and one sign, then leaves the digits to `std::from_chars` behind a filter on the
 * characters it may see.
 */
#include "base/Numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace base {

namespace {

using Limits = std::numeric_limits<double>;

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

/// The power of ten of a decimal literal's first digit, give or take one.
double magnitude(std::string_view literal) {
    // For "0.001" the point is at 1 and the first other digit at 4, which gives -3. For "1e400"
    // the mark stands in for the point, and 1 - 0 + 400 gives 401.
    const std::size_t mark = std::min(literal.find_first_of("eE"), literal.size());
    const std::size_t point = std::min(literal.find('.'), mark);
    const double exponent = mark < literal.size() ? parseNumber(literal.substr(mark + 1)) : 0;
    return static_cast<double>(point) - static_cast<double>(literal.find_first_not_of("0.")) +
           exponent;
}

double parseUnsigned(std::string_view text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    text.remove_prefix(hex ? 2 : 0);
    // Left to itself, from_chars also takes "inf", "nan", a sign and hexadecimal fractions.
    const std::string_view allowed = hex ? "0123456789abcdefABCDEF" : "0123456789.eE+-";
    // The caller has already taken one sign, so a minus here is a second one, as in "--1".
    if (text.find_first_not_of(allowed) != std::string_view::npos || text.starts_with('-')) {
        return Limits::quiet_NaN();
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(
        text.data(), end, value, hex ? std::chars_format::hex : std::chars_format::general);
    if (error == std::errc::invalid_argument || stop != end) {
        return Limits::quiet_NaN();
    }
    // `from_chars` reports overflow and underflow alike and leaves `value` untouched. The
    // magnitude tells them apart: 1e400 becomes infinity and 1e-400 becomes 0. Hexadecimal text
    // has no fraction or exponent here, so it can only overflow.
    if (error == std::errc::result_out_of_range) {
        return hex || magnitude(text) > 0 ? Limits::infinity() : 0;
    }
    return value;
}

} // namespace

double roundHalfUp(double value) {
    // Adding a half first would round the sum, and so 0.49999999999999994 up.
    const double below = std::floor(value);
    // For an infinity the difference is NaN, the comparison fails and the infinity comes back.
    return value - below >= 0.5 ? below + 1 : below;
}

std::int32_t toInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // `fmod` comes first because casting a double beyond the 64-bit range is undefined. The last
    // cast wraps: 3000000000 becomes -1294967296.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(value, 0x1p32)));
}

double clampFinite(double value) {
    return std::clamp(value, Limits::lowest(), Limits::max());
}

std::string numberText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (value < 0) {
        return "-" + numberText(-value);
    }
    if (std::isinf(value)) {
        return "Infinity";
    }

    // Negative zero is not below 0 and so gets here, where `abs` makes it print as "0".
    std::array<char, 32> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                              std::chars_format::scientific)
                    .ptr;
    char* mark = std::find(buffer.data(), end, 'e');
    std::string digits(buffer.data(), mark);
    const int exponent = std::stoi(std::string(mark + 1, end));
    if (exponent < -6 || exponent >= 21) {
        return fmt::format("{}e{:+}", digits, exponent);
    }

    // The digits are now bare, and the exponent says where the point goes: 12.5 is "125" with
    // exponent 1, so the point follows two digits; 150 is "15" with exponent 2 and is filled up to
    // "150"; 0.05 is "5" with exponent -2 and gets one zero after the point.
    std::erase(digits, '.');
    if (exponent < 0) {
        return "0." + std::string(-exponent - 1, '0') + digits;
    }
    const std::size_t wholeDigits = exponent + 1;
    if (digits.size() > wholeDigits) {
        digits.insert(wholeDigits, ".");
    } else {
        digits.resize(wholeDigits, '0');
    }
    return digits;
}

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) {
        return numberText(value);
    }
    const double size = std::abs(value);
    std::string text;
    // An exact half is an odd multiple of 1/2^(decimals + 1). With two decimals, 0.125 * 8 is 1,
    // so "0.125" is printed, loses its 5 and ends one higher, as "0.13".
    if (decimals <= 0) {
        text = fmt::format("{:.0f}", std::round(size));
    } else if (std::fmod(std::ldexp(size, decimals + 1), 2) == 1) {
        // An exact half, which printing would round to even. It ends in 25 or 75: nothing carries.
        text = fmt::format("{:.{}f}", size, decimals + 1);
        text.pop_back();
        ++text.back();
    } else {
        text = fmt::format("{:.{}f}", size, decimals);
    }
    // The sign is left off when only zeros remain: -0.001 with two decimals is "0.00".
    return value < 0 && text.find_first_not_of("0.") != std::string::npos ? "-" + text : text;
}

double parseNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) {
        return 0;
    }
    text = text.substr(first, text.find_last_not_of(WHITE_SPACE) + 1 - first);
    if (text.starts_with('-')) {
        return -parseUnsigned(text.substr(1));
    }
    return parseUnsigned(text.substr(text.starts_with('+') ? 1 : 0));
}

} // namespace base
