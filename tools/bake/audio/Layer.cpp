#include "audio/Layer.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <stdexcept>

namespace bake {
namespace {

using std::numbers::pi;

std::vector<double> numbersIn(const std::string& text, char separator, double least, double most) {
    std::vector<double> numbers;
    for (const std::string& piece : split(text, separator))
        numbers.push_back(numberIn(piece, least, most));
    if (numbers.empty())
        throw std::runtime_error("a setting has no value");
    return numbers;
}

/// The pitch at `progress`, from 0 to 1, of a glide through evenly spaced stops.
double glide(const std::vector<double>& stops, double progress) {
    const double place = progress * static_cast<double>(stops.size() - 1);
    const auto from = static_cast<std::size_t>(place);
    const std::size_t to = std::min(from + 1, stops.size() - 1);
    return stops[from] * std::pow(stops[to] / stops[from], place - static_cast<double>(from));
}

/// Shapes and places what `wave` gives for each frame's pitch. The envelope starts and ends on
/// zero, so no layer can click.
template <typename Wave>
void addLayer(Audio& mix, Statement& statement, Wave wave) {
    const double at = statement.take("at", 0, 0, 10);
    const double length = statement.take("for", 0.1, 0.005, 10);
    const double attack = statement.take("attack", 0.002, 0.001, length);
    const double fall = statement.take("fall", 3, 1, 20);
    const double gain = gainOf(statement.take("gain", 0, -60, 20));
    const double pan = (statement.take("pan", 0, -1, 1) + 1) * pi / 4;
    const auto stops = numbersIn(statement.take("hz", "440"), '>', 20, 16000);

    Audio layer;
    for (std::size_t frame = 0; frame < framesIn(length); ++frame) {
        const double time = static_cast<double>(frame) / SAMPLE_RATE;
        const double envelope = time < attack ? 0.5 - 0.5 * std::cos(pi * time / attack)
                                              : std::pow((length - time) / (length - attack), fall);
        const double sample = gain * envelope * wave(glide(stops, time / length));
        layer.push_back(static_cast<float>(sample * std::cos(pan)));
        layer.push_back(static_cast<float>(sample * std::sin(pan)));
    }
    mixInto(mix, layer, framesIn(at));
}

/// A state-variable band-pass, which stays steady while its centre is swept.
class BandPass {
public:
    double pass(double in, double hertz, double q) {
        const double g = std::tan(pi * hertz / SAMPLE_RATE);
        const double band = (bandState + g * (in - lowState)) / (1 + g * (g + 1 / q));
        bandState = 2 * band - bandState;
        lowState += 2 * g * band;
        return band / q;
    }

private:
    double bandState = 0;
    double lowState = 0;
};

} // namespace

void addTone(Audio& mix, Statement& statement) {
    const auto harmonics = numbersIn(statement.take("harmonics", "1"), ',', 0, 1);
    double phase = 0;
    addLayer(mix, statement, [&](double hertz) {
        double sample = 0;
        double multiple = 1;
        for (const double strength : harmonics) {
            if (multiple * hertz < SAMPLE_RATE / 2.0)
                sample += strength * std::sin(multiple * phase);
            ++multiple;
        }
        phase += 2 * pi * hertz / SAMPLE_RATE;
        return sample;
    });
}

void addNoise(Audio& mix, Statement& statement) {
    const double q = statement.take("q", 1, 0.2, 50);
    std::mt19937 random(static_cast<unsigned>(statement.take("seed", 1, 0, 1e6)));
    BandPass first;
    BandPass second;
    addLayer(mix, statement, [&](double hertz) {
        // The standard fixes the generator's numbers, but not what a distribution makes of them.
        const double white = 2.0 * random() / std::mt19937::max() - 1;
        // Makes up for the band's width, so that a noise is about as strong as a tone.
        const double makeUp = std::sqrt(SAMPLE_RATE * q / hertz);
        return makeUp * second.pass(first.pass(white, hertz, q), hertz, q);
    });
}

} // namespace bake
