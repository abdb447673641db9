// Reading and checking a level's goal.
#include "game/LevelGoal.h"

#include "game/LevelNumber.h"
#include "platform/Format.h"

namespace quartet {

// Checks a level's goal, reads it and measures a reached score against its three star scores.
// Reading runs the check first and gives no goal on any problem, so the numbers it unwraps are
// known to be present. The check also keeps the stars from descending, which the search for the
// next star relies on. With stars 100, 200 and 300, a score of 200 earns two stars and the next is
// 300.
int LevelGoal::StarsFor(int reached) const {
    int earned = 0;
    for (int s : stars) earned += reached >= s;
    return earned;
}

std::optional<int> LevelGoal::NextStarAfter(int reached) const {
    for (int s : stars)
        if (reached < s) return s;
    return std::nullopt;
}

std::optional<LevelGoal> LevelGoal::Of(const nlohmann::json& level) {
    // The key is tested here too, because Check also returns no problems for a level without a
    // goal.
    if (!level.is_object() || !level.contains("goal") || !Check(level).empty()) return std::nullopt;
    const nlohmann::json& goal = level["goal"];
    LevelGoal read;
    read.score = *ReadLevelNumber(goal["score"]);
    for (std::size_t i = 0; i < 3; ++i) read.stars[i] = *ReadLevelNumber(goal["stars"][i]);
    return read;
}

std::vector<std::string> LevelGoal::Check(const nlohmann::json& level) {
    if (!level.is_object() || !level.contains("goal")) return {};
    const nlohmann::json& goal = level["goal"];
    if (!goal.is_object()) return {"goal is not an object with score and stars"};
    std::vector<std::string> problems;
    std::optional<int> score;
    if (!goal.contains("score"))
        problems.push_back("goal.score is missing");
    else if (score = ReadLevelNumber(goal["score"]); !score || *score < 1) {
        problems.push_back("goal.score is not a whole number of 1 or more");
        // An unusable score is cleared so that the first star is not compared with it below.
        score.reset();
    }
    if (!goal.contains("stars")) {
        problems.push_back("goal.stars is missing");
        return problems;
    }
    const nlohmann::json& stars = goal["stars"];
    if (!stars.is_array() || stars.size() != 3) {
        problems.push_back("goal.stars is not a list of three scores");
        return problems;
    }
    std::optional<int> previous;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = "goal.stars[" + engine::FormatInt(static_cast<long long>(i)) + "]";
        std::optional<int> s = ReadLevelNumber(stars[i]);
        if (!s || *s < 1) {
            problems.push_back(name + " is not a whole number of 1 or more");
            return problems;
        }
        if (i == 0 && score && *s != *score)
            problems.push_back(name + " is " + engine::FormatInt(*s) + ", not the goal's score " +
                               engine::FormatInt(*score));
        if (previous && *s < *previous)
            problems.push_back(name + " is " + engine::FormatInt(*s) + ", below the star before it (" +
                               engine::FormatInt(*previous) + ")");
        // Each star is compared with its neighbour, even one out of order: 100, 50, 80 reports
        // only the 50.
        previous = s;
    }
    return problems;
}

}  // namespace quartet
