// A level's goal: the score that completes it and the scores of its three stars (the first star is
// the goal itself). A level file without "goal" is endless.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quartet {

struct LevelGoal {
    int score = 0;
    std::array<int, 3> stars{};

    // How many stars a score earns (0 to 3).
    int StarsFor(int reached) const;
    // The score of the next star after `reached`, or nothing once all three are earned.
    std::optional<int> NextStarAfter(int reached) const;

    // The goal of a checked level file, or nothing for an endless level.
    static std::optional<LevelGoal> Of(const nlohmann::json& level);
    // The problems of a level file's "goal" (none when absent or sound), one line each, naming the key.
    static std::vector<std::string> Check(const nlohmann::json& level);
};

}  // namespace quartet
