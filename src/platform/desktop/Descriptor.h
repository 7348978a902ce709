#pragma once

#include <unistd.h>

namespace desktop {

/// Owns a file descriptor, or the -1 of a call that failed.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    ~Descriptor() {
        if (number >= 0) {
            ::close(number);
        }
    }

    explicit operator bool() const { return number >= 0; }
    int get() const { return number; }

private:
    int number;
};

} // namespace desktop
