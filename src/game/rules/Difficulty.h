// The difficulty in force: how many colors are in play and which block types spawn how often.
#pragma once

#include <vector>

namespace quartet {

struct Difficulty {
    int colorCount = 1;
    std::vector<int> shapeTypes;
    std::vector<int> shapePercents;
    bool operator==(const Difficulty&) const = default;
};

}  // namespace quartet
