/*
 * Computes eased progress from one set of ease-in formulas, which operator() mirrors or halves for
 * the other ends.
 */
#include "engine/animation/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

double Ease::operator()(double time) const {
    // The formulas alone may miss the ends: Expo gives 2^-10 at 0.
    if (time <= 0 || time >= 1) {
        return std::clamp(time, 0.0, 1.0);
    }
    if (end == End::Both) {
        // quadInOut at 0.75 gives 1 - 0.5^2 / 2 = 0.875.
        return time < 0.5 ? easeIn(2 * time) / 2 : 1 - easeIn(2 - 2 * time) / 2;
    }
    return end == End::In ? easeIn(time) : 1 - easeIn(1 - time);
}

double Ease::easeIn(double time) const {
    switch (shape) {
    case Shape::Power:
        return std::pow(time, strength);
    case Shape::Expo:
        return std::exp2(10 * (time - 1));
    case Shape::Back:
        return time * time * ((strength + 1) * time - strength);
    case Shape::Elastic:
        break;
    }
    // asin takes at most 1. Its shift makes time 1 give amplitude * (1 / amplitude) = 1.
    const double amplitude = std::max(strength, 1.0);
    const double phase = (time - 1) * 2 * std::numbers::pi / period;
    return amplitude * std::exp2(10 * (time - 1)) * std::sin(phase + std::asin(1 / amplitude));
}

} // namespace engine
