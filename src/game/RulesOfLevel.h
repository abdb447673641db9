// A level file's rules: the difficulty steps taken from ChooseDifficulty at each threshold. The
// choice only changes where a threshold is crossed, so the steps give the same answer at every score.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "game/rules/LevelRules.h"

namespace quartet::rules {

// The rules of a validated level object; nothing when its difficulty cannot be chosen at all.
std::optional<LevelRules> RulesOfLevel(const nlohmann::json& level);

}  // namespace quartet::rules
