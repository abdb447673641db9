// The game's one random source: seedable, uniform integers in a half-open range.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    // Uniform in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(gen_);
    }
    float Range01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    void Reseed(std::uint64_t seed) { gen_.seed(seed); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
