/*
 * Encodes samples through libsndfile into a string instead of a file on disk. The library reaches
 * the string through callbacks that keep a position and let it go back to bytes already written.
 * Ogg output then gets a second pass, which rewrites the serial number and checksum of each page.
 */
#include "audio/Encoding.h"

#include "Owned.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace bake {
namespace {

constexpr double VORBIS_QUALITY = 0.5;

/// The Vorbis encoder keeps each write on the stack.
constexpr std::size_t SAMPLES_PER_WRITE = 8192;

struct MemoryFile {
    std::string bytes;
    sf_count_t position = 0;
};

MemoryFile& fileAt(void* user) {
    return *static_cast<MemoryFile*>(user);
}

SF_VIRTUAL_IO memoryAccess() {
    return {
        .get_filelen = [](void* user) -> sf_count_t { return std::ssize(fileAt(user).bytes); },
        .seek =
            [](sf_count_t offset, int whence, void* user) {
                MemoryFile& file = fileAt(user);
                // An offset from the start is used as it is. One from the end is added to the
                // size, so -4 in 100 bytes leads to 96.
                if (whence != SEEK_SET)
                    offset += whence == SEEK_CUR ? file.position : std::ssize(file.bytes);
                return file.position = offset;
            },
        .read = [](void*, sf_count_t, void*) -> sf_count_t { return 0; },
        .write =
            [](const void* data, sf_count_t count, void* user) {
                MemoryFile& file = fileAt(user);
                // Grows the string only if the write passes its end. After seeking back, for
                // instance to complete a header, the bytes beyond the write must stay.
                file.bytes.resize(std::max(std::ssize(file.bytes), file.position + count));
                std::memcpy(file.bytes.data() + file.position, data, count);
                file.position += count;
                return count;
            },
        .tell = [](void* user) { return fileAt(user).position; },
    };
}

std::string encode(const Audio& audio, int format) {
    MemoryFile memory;
    SF_VIRTUAL_IO access = memoryAccess();
    SF_INFO info{.samplerate = SAMPLE_RATE, .channels = CHANNELS, .format = format};
    Owned<SNDFILE, sf_close> file(sf_open_virtual(&access, SFM_WRITE, &info, &memory));
    if (!file)
        throw std::runtime_error(sf_strerror(nullptr));
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS) {
        double quality = VORBIS_QUALITY;
        // This has to come before the first write, because the encoder is set up then.
        sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // SAMPLES_PER_WRITE is even, so no write splits a stereo frame; libsndfile accepts only whole
    // frames.
    for (std::size_t at = 0; at < audio.size(); at += SAMPLES_PER_WRITE) {
        const auto count = static_cast<sf_count_t>(std::min(SAMPLES_PER_WRITE, audio.size() - at));
        if (sf_write_float(file.get(), audio.data() + at, count) != count)
            throw std::runtime_error(sf_strerror(file.get()));
    }
    // Closing writes what is still buffered and completes the header, so it must happen before the
    // bytes are taken.
    file.reset();
    return std::move(memory.bytes);
}

// The CRC that Ogg prescribes: highest bit first, starting from 0, with nothing inverted at the
// end. The common CRC-32 of zip files has the same polynomial but gives other values.
std::uint32_t oggChecksum(std::span<const unsigned char> page) {
    std::uint32_t sum = 0;
    for (const std::uint32_t byte : page) {
        sum ^= byte << 24;
        for (int bit = 0; bit < 8; ++bit)
            sum = (sum << 1) ^ (sum >> 31 ? 0x04C11DB7 : 0);
    }
    return sum;
}

/// libsndfile draws the stream's serial number from the clock; this sets it to 0 on every page.
void clearSerialNumber(std::string& ogg) {
    constexpr int SERIAL_AT = 14;
    constexpr int CHECKSUM_AT = 22;
    constexpr int SEGMENT_COUNT_AT = 26;
    constexpr int FIELD_SIZE = 4;
    for (std::size_t at = 0; at < ogg.size();) {
        auto* const page = reinterpret_cast<unsigned char*>(ogg.data() + at);
        auto* const segments = page + SEGMENT_COUNT_AT + 1;
        auto* const body = segments + page[SEGMENT_COUNT_AT];
        // A page is its fixed header, the table of segment sizes and the segments. With two
        // segments of 255 and 10 bytes the body starts at 29, and the page has 29 + 265 = 294
        // bytes. The next page must follow at once, since the loop does not search for it.
        const std::size_t size = std::accumulate(segments, body, body - page);
        std::fill_n(page + SERIAL_AT, FIELD_SIZE, 0);
        // The checksum is defined over the page with its own field at zero, and is then stored
        // lowest byte first.
        std::fill_n(page + CHECKSUM_AT, FIELD_SIZE, 0);
        const std::uint32_t checksum = oggChecksum({page, size});
        for (int byte = 0; byte < FIELD_SIZE; ++byte)
            page[CHECKSUM_AT + byte] = static_cast<unsigned char>(checksum >> (8 * byte));
        at += size;
    }
}

} // namespace

std::string encodeWav(const Audio& audio) {
    return encode(audio, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::string encodeOgg(const Audio& audio) {
    std::string ogg = encode(audio, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    clearSerialNumber(ogg);
    return ogg;
}

} // namespace bake
