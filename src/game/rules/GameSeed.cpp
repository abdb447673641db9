// Seeds of recorded games.
#include "game/rules/GameSeed.h"

namespace quartet::rules {

std::uint64_t MixSeed(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t GameSeed(std::uint64_t runSeed, int n) {
    if (n <= 0) return runSeed;
    // 32 bits keep the replay code short; a run plays far fewer games than it could tell apart.
    return MixSeed(runSeed ^ (static_cast<std::uint64_t>(n) * 0xd1b54a32d192ed03ull)) >> 32;
}

}  // namespace quartet::rules
