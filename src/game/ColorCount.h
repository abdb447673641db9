// How many jelly colors there are. Pieces wear the colors 1 to kColorCount; the configured color
// list holds one entry more, since entry 0 is never worn.
#pragma once

#include <array>

namespace quartet {

inline constexpr int kColorCount = 9;

// The colors 1 to kColorCount in order.
inline constexpr std::array<int, kColorCount> kAllColors = [] {
    std::array<int, kColorCount> colors{};
    for (int k = 0; k < kColorCount; ++k) colors[static_cast<std::size_t>(k)] = k + 1;
    return colors;
}();

}  // namespace quartet
