#pragma once
// The bytes of a little-endian PCM WAV file, for the audio tests' fixtures.
#include <cstdint>
#include <string>
#include <vector>

namespace darts::testing {

// Interleaved 16-bit samples under a header that says `bits` bits a sample; dataBytes, when
// not -1, is written as the data chunk's size instead of the true one (a cut-off file).
inline std::string WavBytes(const std::vector<int16_t>& samples, int channels, int rate,
                            int bits = 16, long dataBytes = -1) {
    std::string d;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d += char((v >> (8 * i)) & 255);
    };
    auto u16 = [&](uint16_t v) {
        d += char(v & 255);
        d += char(v >> 8);
    };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    d += "RIFF";
    u32(36 + bytes);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    d += "data";
    u32(dataBytes < 0 ? bytes : uint32_t(dataBytes));
    for (int16_t s : samples) u16(uint16_t(s));
    return d;
}

}  // namespace darts::testing
