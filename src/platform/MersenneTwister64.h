// The 64-bit Mersenne Twister, giving exactly std::mt19937_64's numbers for every seed. The
// standard library's refill of the state tests each word's low bit with a branch, which a draw's
// random bits send the wrong way half the time; this one picks the twist's matrix with a mask, so
// the refill runs without branches (and the compiler may do it a few words at a time).
#pragma once

#include <cstdint>

namespace engine {

class MersenneTwister64 {
public:
    using result_type = std::uint64_t;
    explicit MersenneTwister64(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        state_[0] = seed;
        for (int i = 1; i < kWords; ++i)
            state_[i] =
                kInitMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
        next_ = kWords;
    }

    std::uint64_t operator()() {
        if (next_ >= kWords) Refill();
        std::uint64_t y = state_[next_++];
        y ^= (y >> 29) & 0x5555555555555555ULL;
        y ^= (y << 17) & 0x71D67FFFEDA60000ULL;
        y ^= (y << 37) & 0xFFF7EEE000000000ULL;
        return y ^ (y >> 43);
    }

private:
    static constexpr int kWords = 312;
    static constexpr int kShift = 156;
    static constexpr std::uint64_t kInitMultiplier = 6364136223846793005ULL;

    // A word of the next state from its own, the next one's and the one kShift further on.
    static std::uint64_t Twist(std::uint64_t word, std::uint64_t next, std::uint64_t far) {
        const std::uint64_t y = (word & 0xFFFFFFFF80000000ULL) | (next & 0x7FFFFFFFULL);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xB5026F5AA96619E9ULL);
    }

    void Refill() {
        int k = 0;
        for (; k < kWords - kShift; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift]);
        for (; k < kWords - 1; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift - kWords]);
        state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
        next_ = 0;
    }

    std::uint64_t state_[kWords];
    int next_ = kWords;
};

}  // namespace engine
