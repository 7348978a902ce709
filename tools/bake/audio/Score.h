// Written music, read statement by statement into timed notes. docs/assets.md has the notation.
#pragma once

#include "audio/Statement.h"

#include <random>

namespace bake {

/// One player.
struct Part {
    std::string name;
    bool drums;
    int program;
    double decibels;
    double pan;
    double reverb;
    /// The share of its written length for which a note is held.
    double hold;
    /// Seconds between the notes of a chord.
    double strum;
};

struct Note {
    std::size_t part;
    int key;
    /// From 0 to 1.
    double strength;
    double start;
    double end;
};

class Score {
public:
    /// Returns false if the statement is not one of a score.
    bool read(Statement& statement);

    std::vector<Part> parts;
    std::vector<Note> notes;
    double seconds = 0;

private:
    /// Keys struck together; times are in steps.
    struct Chord {
        std::vector<int> keys;
        double strength;
        double start;
        double length;
    };

    struct Phrase {
        std::vector<Chord> chords;
        std::size_t steps = 0;
    };

    void readPart(Statement& statement);
    void readPhrase(const Statement& statement);
    void readStep(Phrase& phrase, const std::string& step) const;
    std::vector<int> keysOf(const std::string& chord) const;
    void readPlay(Statement& statement);
    void perform(std::size_t part, const Phrase& phrase);
    void strike(const Note& note);

    double stepSeconds = 0.25;
    std::vector<double> meter{1};
    std::map<std::string, std::vector<int>> named;
    std::map<std::string, Phrase> phrases;
    std::mt19937 touch;
};

} // namespace bake
