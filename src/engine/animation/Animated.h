#pragma once

namespace engine {

/// Something that moves by itself, given the time that has passed.
class Animated {
public:
    virtual ~Animated() = default;

    virtual void advance(double seconds) = 0;
};

} // namespace engine
