// The step in force at a score.
#include "game/rules/LevelRules.h"

#include <algorithm>

namespace quartet::rules {

int LevelRules::StepAt(int score) const {
    if (steps.empty()) return -1;
    // The last step whose threshold the score reaches; below them all, the highest.
    auto after = std::upper_bound(steps.begin(), steps.end(), score,
                                  [](int s, const DifficultyStep& step) { return s < step.threshold; });
    if (after == steps.begin()) return static_cast<int>(steps.size()) - 1;
    return static_cast<int>(after - steps.begin()) - 1;
}

}  // namespace quartet::rules
