// Fuzzes the level-file reader: any text either fails with one line, or gives a level whose board
// size fits the screen and whose difficulty at any score can be played as it stands.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>

#include "FuzzCheck.h"
#include "game/Difficulty.h"
#include "game/LevelFile.h"
#include "game/LevelNumber.h"

using quartet::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Result<nlohmann::json> level = quartet::ParseAndValidateLevel(text);
    if (!level) {
        Check(quartet::fuzz::OneLine(level.error()), "a rejection is not one line: " + level.error());
        return 0;
    }
    std::optional<int> n = quartet::ReadLevelNumber((*level)["boardSize"]);
    Check(n && *n >= 1 && *n <= quartet::kMaxBoardSize, "an accepted level has an unusable board size");

    for (int score : {INT_MIN, -1, 0, 1, 20, 99, 100, 1000, 123456, INT_MAX}) {
        std::optional<quartet::Difficulty> d = quartet::ChooseDifficulty(*level, score);
        Check(d.has_value(), "an accepted level has no difficulty at a score");
        Check(d->colorCount >= 1 && d->colorCount <= 9, "colorCount out of 1 to 9");
        Check(!d->shapeTypes.empty(), "no shape types");
        Check(d->shapeTypes.size() == d->shapePercents.size(), "shape types and percents differ in length");
        Check(std::all_of(d->shapeTypes.begin(), d->shapeTypes.end(), [](int t) { return t >= 1 && t <= 4; }),
              "a shape type out of 1 to 4");
        Check(std::all_of(d->shapePercents.begin(), d->shapePercents.end(),
                          [](int p) { return p >= 0 && p <= 100; }),
              "a percentage out of 0 to 100");
        Check(std::accumulate(d->shapePercents.begin(), d->shapePercents.end(), 0) == 100,
              "percentages do not sum to 100");
        // Every type that a draw can reach needs as many colors as it shows.
        for (std::size_t k = 0; k < d->shapeTypes.size(); ++k)
            if (k == 0 || d->shapePercents[k] > 0)
                Check(d->colorCount >= d->shapeTypes[k], "too few colors for a drawable shape type");
    }
    return 0;
}
