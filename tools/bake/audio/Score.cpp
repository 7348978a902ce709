/*
 * Reads statements into parts, named chords and phrases, and turns each "play" into notes with
 * times in seconds. Phrases are kept in steps and get their real duration only when played, so the
 * step length in force at that moment counts. The accents of the meter, in contrast, are fixed as
 * a phrase is read. `seconds` is both the length so far and the place where the next "play"
 * begins.
 */
#include "audio/Score.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace bake {
namespace {

constexpr int OCTAVE = 12;
constexpr std::size_t MOST_PARTS = 16;

/// How much weaker a note may come out than written, so that repeats are not mechanical.
constexpr double UNEVENNESS = 0.08;

/// The MIDI key of a note such as "C4" (60), "F#3" or "Bb5".
int keyOf(std::string_view note) {
    // The place of the letter is its distance from C in semitones, with "_" for the black keys.
    // "Bb5" gives (5 + 1) * 12 + 11 - 1 = 82. The note must not be empty, which holds for pieces
    // that come from split.
    const std::size_t letter = std::string_view("C_D_EF_G_A_B").find(note.front());
    const bool sharp = note.size() == 3 && note[1] == '#';
    const bool flat = note.size() == 3 && note[1] == 'b';
    const int octave = note.back() - '0';
    if (letter == std::string_view::npos || note.front() == '_' || octave < 0 || octave > 8 ||
        !(note.size() == 2 || sharp || flat))
        throw std::runtime_error(fmt::format("\"{}\" is neither a note nor a chord", note));
    return (octave + 1) * OCTAVE + static_cast<int>(letter) + sharp - flat;
}

} // namespace

bool Score::read(Statement& statement) {
    if (statement.keyword == "step") {
        stepSeconds = numberIn(statement.subject(), 0.01, 4);
    } else if (statement.keyword == "meter") {
        // subject throws if no value follows, so the meter never becomes empty; the remainders
        // taken by its size rely on that.
        meter = {numberIn(statement.subject(), 0.1, 1)};
        for (std::size_t index = 1; index < statement.words.size(); ++index)
            meter.push_back(numberIn(statement.words[index], 0.1, 1));
    } else if (statement.keyword == "name") {
        // Chords are resolved here, so a name may build on earlier ones, and giving it a new
        // meaning later leaves phrases already read as they are.
        for (const auto& [name, chord] : statement.settings)
            named[name] = keysOf(chord);
        // The caller takes any setting left over for a mistake.
        statement.settings.clear();
    } else if (statement.keyword == "part") {
        readPart(statement);
    } else if (statement.keyword == "phrase") {
        readPhrase(statement);
    } else if (statement.keyword == "play") {
        readPlay(statement);
    } else {
        return false;
    }
    return true;
}

void Score::readPart(Statement& statement) {
    // The index of a part becomes its MIDI channel, and there are 16 of those.
    if (parts.size() == MOST_PARTS)
        throw std::runtime_error(fmt::format("there is room for {} parts", MOST_PARTS));
    // Read as text because it may be "drums". Numbers are written from 1 but stored from 0, so 25
    // becomes 24.
    const std::string program = statement.take("program", "1");
    const bool drums = program == "drums";
    parts.push_back({.name = statement.subject(),
                     .drums = drums,
                     .program = drums ? 0 : static_cast<int>(numberIn(program, 1, 128)) - 1,
                     .decibels = statement.take("gain", 0, -60, 0),
                     .pan = statement.take("pan", 0, -1, 1),
                     .reverb = statement.take("reverb", 0, 0, 1),
                     .hold = statement.take("hold", 0.95, 0.1, 8),
                     .strum = statement.take("strum", 0, 0, 0.5)});
}

void Score::readPhrase(const Statement& statement) {
    // A further statement with the same name continues the phrase instead of replacing it.
    Phrase& phrase = phrases[statement.subject()];
    for (std::size_t index = 1; index < statement.words.size(); ++index) {
        // A bar line adds nothing and only checks the count. With a meter of 4, one that follows 7
        // steps reports bar 7 / 4 + 1 = 2.
        if (statement.words[index] != "|")
            readStep(phrase, statement.words[index]);
        else if (phrase.steps % meter.size() != 0)
            throw std::runtime_error(fmt::format("bar {} does not have {} steps",
                                                 phrase.steps / meter.size() + 1, meter.size()));
    }
}

void Score::readStep(Phrase& phrase, const std::string& step) const {
    const auto pieces = split(step, ',');
    const double length = 1.0 / static_cast<double>(pieces.size());
    auto start = static_cast<double>(phrase.steps);
    // The pieces share the step equally: "C4,E4" gives two chords of half a step each. A rest is
    // stored as a chord without keys, so that a "-" after it lengthens the rest and not the chord
    // before.
    for (const std::string& piece : pieces) {
        if (piece != "-")
            phrase.chords.push_back({.keys = piece == "." ? std::vector<int>() : keysOf(piece),
                                     .strength = meter[phrase.steps % meter.size()],
                                     .start = start,
                                     .length = length});
        else if (!phrase.chords.empty())
            phrase.chords.back().length += length;
        else
            throw std::runtime_error("a phrase cannot begin with \"-\"");
        start += length;
    }
    ++phrase.steps;
}

std::vector<int> Score::keysOf(const std::string& chord) const {
    std::vector<int> keys;
    for (const std::string& piece : split(chord, '+')) {
        // Names come before notes, so a chord named "C4" hides the note. The keys keep their
        // written order, which is the order in which they are strummed.
        if (const auto found = named.find(piece); found != named.end())
            keys.insert(keys.end(), found->second.begin(), found->second.end());
        else
            keys.push_back(keyOf(piece));
    }
    return keys;
}

void Score::readPlay(Statement& statement) {
    std::size_t steps = 0;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        // Taking the settings by part name leaves those for unknown parts behind, for the caller
        // to reject. If two parts share a name, only the first one plays.
        const std::string name = statement.take(parts[part].name, "");
        if (name.empty())
            continue;
        const auto found = phrases.find(name);
        if (found == phrases.end())
            throw std::runtime_error(fmt::format("there is no phrase \"{}\"", name));
        if (steps != 0 && steps != found->second.steps)
            throw std::runtime_error(fmt::format("\"{}\" has {} steps, the others {}", name,
                                                 found->second.steps, steps));
        steps = found->second.steps;
        perform(part, found->second);
    }
    // Moves on only after all parts are done, so that they start together.
    seconds += static_cast<double>(steps) * stepSeconds;
}

void Score::perform(std::size_t part, const Phrase& phrase) {
    for (const Chord& chord : phrase.chords) {
        // At 0.25 seconds a step, a chord at step 2 of length 1 with a hold of 0.95 sounds from
        // 0.5 to 0.7375 seconds after the phrase begins.
        double start = seconds + chord.start * stepSeconds;
        const double end = start + chord.length * stepSeconds * parts[part].hold;
        for (const int key : chord.keys) {
            // The generator keeps its default seed, so the same score gets the same unevenness
            // each time. The factor lies between 0.92 and 1.
            const double strength = 1 - UNEVENNESS * touch() / std::mt19937::max();
            // The keys of a chord end together while the strum delays their starts, so a late key
            // may have no time left and is dropped.
            if (start < end)
                strike({part, key, chord.strength * strength, start, end});
            start += parts[part].strum;
        }
    }
}

void Score::strike(const Note& note) {
    // A key that is still held is let go first, or its release would cut the new note short.
    const auto held = std::find_if(notes.rbegin(), notes.rend(), [&](const Note& earlier) {
        return earlier.part == note.part && earlier.key == note.key;
    });
    // A hold above 1 makes such overlaps common. Taking the lesser end never lengthens a note that
    // is already over.
    if (held != notes.rend())
        held->end = std::min(held->end, note.start);
    notes.push_back(note);
}

} // namespace bake
