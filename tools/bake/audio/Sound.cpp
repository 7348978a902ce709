/*
 * Turns the text of a sound into an encoded file in three stages. Each line is read into a recipe,
 * score and layers are rendered into one mix, and the mix is finished as an effect or as a loop.
 * Level comes last in both, so that it is measured on the sound as cut.
 */
#include "audio/Sound.h"

#include "audio/Band.h"
#include "audio/Encoding.h"
#include "audio/Layer.h"

#include <fmt/core.h>

#include <sstream>
#include <stdexcept>

namespace bake {
namespace {

/// About the time over which the ear sums a short sound.
constexpr double EFFECT_WINDOW_SECONDS = 0.2;

struct Recipe {
    // 0 means that no length was given, since the statement itself accepts nothing below 0.01.
    double length = 0;
    double loudness = -16;
    Audio layers;
    Score score;
};

// Takes its own copy of the statement, because the handlers remove each setting they use. Whatever
// remains at the end is unknown and an error. Blank lines and comments have no keyword and pass
// through.
void read(Recipe& recipe, Statement statement) {
    if (statement.keyword == "length")
        recipe.length = numberIn(statement.subject(), 0.01, 10);
    else if (statement.keyword == "loudness")
        recipe.loudness = numberIn(statement.subject(), -60, 0);
    else if (statement.keyword == "tone")
        addTone(recipe.layers, statement);
    else if (statement.keyword == "noise")
        addNoise(recipe.layers, statement);
    else if (!statement.keyword.empty() && !recipe.score.read(statement))
        throw std::runtime_error(fmt::format("there is no statement \"{}\"", statement.keyword));
    if (!statement.settings.empty())
        throw std::runtime_error(fmt::format("\"{}\" knows no \"{}\"", statement.keyword,
                                             statement.settings.begin()->first));
}

Recipe recipeOf(std::string_view source) {
    Recipe recipe;
    std::istringstream lines{std::string(source)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        try {
            read(recipe, Statement(line));
        } catch (const std::runtime_error& error) {
            // Adds the line number, counted from 1, to whatever went wrong below.
            throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
        }
    }
    return recipe;
}

Audio render(const Recipe& recipe) {
    // Without notes no synth is started, so sounds made of layers alone do not need the
    // instruments installed.
    Audio audio = recipe.score.notes.empty() ? Audio() : perform(recipe.score);
    mixInto(audio, recipe.layers);
    // Room for the filter to settle after the last layer.
    audio.resize(audio.size() + framesIn(0.1) * CHANNELS);
    removeRumble(audio);
    return audio;
}

} // namespace

std::string bakeEffect(std::string_view source) {
    const Recipe recipe = recipeOf(source);
    if (recipe.length == 0)
        throw std::runtime_error("an effect needs a length");
    Audio audio = render(recipe);
    fadeOutAt(audio, framesIn(recipe.length));
    // An effect shorter than the window is measured as if silence filled the rest: 0.05 seconds of
    // steady sound reads about 6 dB lower than 0.2 seconds of it.
    setLoudness(audio, recipe.loudness, framesIn(EFFECT_WINDOW_SECONDS));
    return encodeWav(audio);
}

std::string bakeMusic(std::string_view source) {
    const Recipe recipe = recipeOf(source);
    const std::size_t frames = framesIn(recipe.score.seconds);
    if (frames == 0)
        throw std::runtime_error("nothing is played");
    Audio audio = render(recipe);
    // The rendered sound runs on past the score, and this folds its tail into the beginning. The
    // window is then the whole loop, so the level is that of one full pass.
    loopAt(audio, frames);
    setLoudness(audio, recipe.loudness, frames);
    return encodeOgg(audio);
}

} // namespace bake
