#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

/// The entry point of every fuzz target: libFuzzer calls it, and so does the replay test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

/// Ends the run as a crash, which libFuzzer keeps the input of and the replay test fails on.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void expect(bool holds, std::string_view what) {
    if (!holds) {
        fail(what);
    }
}

/// Takes an input apart: a few bytes that choose, then the rest.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    /// 0 once the input is used up.
    std::uint8_t byte() {
        if (size == 0) {
            return 0;
        }
        --size;
        return *data++;
    }
    /// Up to the next byte of that value, which is dropped, or to the end.
    std::string_view until(char separator) {
        std::string_view rest = this->rest();
        const std::size_t end = rest.find(separator);
        const std::size_t taken = end == std::string_view::npos ? rest.size() : end + 1;
        data += taken;
        size -= taken;
        return rest.substr(0, end);
    }
    std::string_view rest() const { return {reinterpret_cast<const char*>(data), size}; }
    bool empty() const { return size == 0; }

private:
    const std::uint8_t* data;
    std::size_t size;
};

} // namespace fuzz
