#pragma once

#include "base/Bytes.h"
#include "base/Random.h"

#include <vector>

namespace fuzz {

/// Variations of a corpus, the same for the same seed: bit flips, bytes that parsers care about,
/// inserts, deletes, copies within an input and splices of two.
class Mutator {
public:
    Mutator(std::vector<base::Bytes> corpus, std::uint64_t seed);

    base::Bytes next();

private:
    std::size_t below(std::size_t bound);
    void mutate(base::Bytes& bytes);

    std::vector<base::Bytes> corpus;
    base::Random random;
    std::size_t largest = 0;
};

} // namespace fuzz
