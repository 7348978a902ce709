/*
 * Makes test inputs by picking one of the corpus, editing a copy a few times and capping its size.
 * Every choice is drawn through `below` from one seeded generator, so the order and number of
 * draws are part of the result: one more draw anywhere changes all later variations of a seed. The
 * corpus itself is never edited.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>

namespace fuzz {

namespace {

/// Bytes that start, end or size something in one of the formats.
constexpr std::array<std::uint8_t, 24> TELLING{0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe, 0x0a, 0x0c,
                                               0x09, 0x11, '<',  '>',  '&',  ';',  '{',  '}',
                                               '[',  '"',  '$',  '%',  '=',  '/',  '\\', '#'};
// Slack over twice the largest input, so that a corpus of tiny or empty inputs can still grow.
constexpr std::size_t ROOM = 4096;

} // namespace

Mutator::Mutator(std::vector<base::Bytes> corpus, std::uint64_t seed)
    : corpus(std::move(corpus)), random(seed) {
    // `this->` matters here: the parameter of the same name has been moved from. An empty corpus
    // gets one empty input, so `next` has something to pick.
    if (this->corpus.empty()) {
        this->corpus.emplace_back();
    }
    for (const base::Bytes& input : this->corpus) {
        largest = std::max(largest, input.size());
    }
}

std::size_t Mutator::below(std::size_t bound) {
    // Bound 0 gives 0 without a draw, which lets callers pass the size of an empty input.
    // Otherwise a draw of 0.5 with bound 6 gives 3.
    return bound == 0 ? 0 : static_cast<std::size_t>(random.next() * static_cast<double>(bound));
}

base::Bytes Mutator::next() {
    base::Bytes bytes = corpus[below(corpus.size())];
    // One to six edits, each made on the result of the last.
    for (std::size_t edits = 1 + below(6); edits > 0; --edits) {
        mutate(bytes);
    }
    if (bytes.size() > largest * 2 + ROOM) {
        bytes.resize(largest * 2 + ROOM);
    }
    return bytes;
}

void Mutator::mutate(base::Bytes& bytes) {
    // `at` may equal the size, which inserts at the end. Both values are drawn even for edits that
    // use neither.
    const std::size_t at = below(bytes.size() + 1);
    const std::size_t length = 1 + below(std::min<std::size_t>(16, bytes.size() + 1));
    // An empty input can only take the two inserts, since the flip and the overwrite index an
    // existing byte.
    switch (below(bytes.empty() ? 2 : 8)) {
    case 0: // insert random bytes
        for (std::size_t count = 0; count < length; ++count) {
            bytes.insert(bytes.begin() + at, static_cast<std::uint8_t>(below(256)));
        }
        break;
    case 1: // insert a telling byte
        bytes.insert(bytes.begin() + at, TELLING[below(TELLING.size())]);
        break;
    case 2: // flip a bit
        bytes[below(bytes.size())] ^= static_cast<std::uint8_t>(1U << below(8));
        break;
    case 3: // overwrite with a telling byte
        bytes[below(bytes.size())] = TELLING[below(TELLING.size())];
        break;
    case 4: { // delete a run
        const std::size_t from = below(bytes.size());
        // Cut at the end: in 10 bytes, from 8 with length 5 removes the last two.
        const std::size_t to = std::min(bytes.size(), from + length);
        bytes.erase(bytes.begin() + from, bytes.begin() + to);
        break;
    }
    case 5: { // copy a run within the input
        const std::size_t from = below(bytes.size());
        const std::size_t to = std::min(bytes.size(), from + length);
        // Copied out first, because inserting a vector's own range into itself is not allowed.
        const base::Bytes run(bytes.begin() + from, bytes.begin() + to);
        bytes.insert(bytes.begin() + below(bytes.size() + 1), run.begin(), run.end());
        break;
    }
    case 6: { // splice: this one's start, another's end
        const base::Bytes& other = corpus[below(corpus.size())];
        const std::size_t from = below(other.size() + 1);
        // Either part may come out empty, so a splice can yield an empty input, which the next
        // edit then has to cope with.
        bytes.resize(below(bytes.size() + 1));
        bytes.insert(bytes.end(), other.begin() + from, other.end());
        break;
    }
    default: { // a run of another input, put in
        const base::Bytes& other = corpus[below(corpus.size())];
        const std::size_t from = below(other.size());
        // Up to 64 bytes, four times the longest run of the other edits. An empty `other` gives an
        // empty run and changes nothing.
        const std::size_t to = std::min(other.size(), from + length * 4);
        bytes.insert(bytes.begin() + at, other.begin() + from, other.begin() + to);
        break;
    }
    }
}

} // namespace fuzz
