// The game's engine gives the standard mt19937_64's numbers: every seed's game depends on it.
#include <gtest/gtest.h>

#include <random>

#include "platform/MersenneTwister64.h"
#include "platform/Random.h"

namespace {

TEST(MersenneTwister64Test, GivesTheStandardEnginesNumbersForEverySeed) {
    for (std::uint64_t seed : {0ULL, 1ULL, 5489ULL, 77ULL, 0x8000000000000000ULL, ~0ULL}) {
        std::mt19937_64 standard(seed);
        engine::MersenneTwister64 ours(seed);
        // Several refills of the state, so every part of the twist is reached.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
    }
    // The standard's own check: the 10,000th number of the default seed.
    engine::MersenneTwister64 byDefault(5489);
    for (int i = 0; i < 9999; ++i) byDefault();
    EXPECT_EQ(byDefault(), 9981545732273789042ULL);
}

TEST(MersenneTwister64Test, ACopyAndAReseedGoOnAsTheStandardEngineDoes) {
    std::mt19937_64 standard(3);
    engine::MersenneTwister64 ours(3);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(ours(), standard());
    engine::MersenneTwister64 copy = ours;
    std::mt19937_64 standardCopy = standard;
    for (int i = 0; i < 700; ++i) ASSERT_EQ(copy(), standardCopy());
    ours.Seed(9);
    standard.seed(9);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), standard());
}

TEST(MersenneTwister64Test, TheGamesRangesAreTheStandardLibrarysOnItsNumbers) {
    // libstdc++'s mapping of the same engine's numbers, which the desktop's games were played with.
    engine::Random random(11);
    std::mt19937_64 standard(11);
    for (auto [low, high] : {std::pair{0, 4}, {0, 101}, {-120, 121}, {1, 10}, {0, 144}, {0, 1 << 30}})
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(random.Range(low, high), std::uniform_int_distribution<int>(low, high - 1)(standard))
                << low << ".." << high;
}

}  // namespace
