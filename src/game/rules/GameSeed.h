// The seeds recorded games start from. Every game that starts on an empty board reseeds the random
// source, so its replay code needs nothing of what came before it in the run.
#pragma once

#include <cstdint>

namespace quartet::rules {

// SplitMix64's finaliser: every input bit reaches every output bit.
std::uint64_t MixSeed(std::uint64_t z);
// The seed of the `n`th game of a run (counted from 0) that starts on an empty board: the run's own
// seed for the first, so `--seed S` plays the same first game as it always did.
std::uint64_t GameSeed(std::uint64_t runSeed, int n);

}  // namespace quartet::rules
