#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

/// The nearest whole number, halves upwards: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double value);

/// What a 32-bit field keeps of a number: the fraction is cut and the rest wraps. NaN and the
/// infinities give 0.
std::int32_t toInt32(double value);

/// The value, or the largest finite number of its sign in place of an infinity.
double clampFinite(double value);

/// The shortest text that reads back as the number: plain digits from 1e-6 up to 1e21, an
/// exponent ("1e+21") outside; "NaN", "Infinity" and "-Infinity".
std::string numberText(double value);

/// The number with exactly that many decimals; an exact half of the stored value goes away from 0.
std::string fixedText(double value, int decimals);

/// A number literal: a sign, digits with a fraction and an exponent, or hexadecimal after "0x".
/// White space around it is ignored and the empty text is 0. Anything else is NaN.
double parseNumber(std::string_view text);

} // namespace base
