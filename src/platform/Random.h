// The game's one random source: seedable, uniform integers in a half-open range.
//
// The same seed must give the same game in every build (the desktop's libstdc++, the page's libc++
// and any other), so the draws are mapped here, not by the standard distributions, whose algorithms
// each library chooses for itself. The engine gives the standard's mt19937_64 numbers (they are
// fixed by the standard); the mappings are libstdc++'s, so the desktop's games are what they were.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/MersenneTwister64.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    // Uniform in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t range =
            static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
        return static_cast<int>(static_cast<std::uint64_t>(minInclusive) + Below(range));
    }
    // Uniform in [0, 1): a draw's 64 bits rounded to a float and scaled, never 1 itself.
    float Range01() {
        const float value = static_cast<float>(gen_()) / 18446744073709551616.0f;  // 2^64
        return value >= 1.0f ? std::nextafter(1.0f, 0.0f) : value;
    }
    void Reseed(std::uint64_t seed) { gen_.Seed(seed); }

private:
    // Uniform in [0, range), range > 0: Lemire's nearly divisionless multiply-and-shift with
    // rejection of the few products that would bias it.
    std::uint64_t Below(std::uint64_t range) {
        __extension__ using Wide = unsigned __int128;
        Wide product = static_cast<Wide>(gen_()) * range;
        std::uint64_t low = static_cast<std::uint64_t>(product);
        if (low < range) {
            const std::uint64_t threshold = (0 - range) % range;
            while (low < threshold) {
                product = static_cast<Wide>(gen_()) * range;
                low = static_cast<std::uint64_t>(product);
            }
        }
        return static_cast<std::uint64_t>(product >> 64);
    }

    MersenneTwister64 gen_;
};

}  // namespace engine
