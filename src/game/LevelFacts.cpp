// Reading a level's facts from its file.
#include "game/LevelFacts.h"

#include <string>

#include "game/LevelFile.h"
#include "game/LevelNumber.h"
#include "platform/App.h"
#include "platform/Format.h"

namespace quartet {

// Loads level k's text, runs the full level validation on it and takes side and goal from the
// parsed object; a missing or invalid file gives side 0, no goal and no reason.
LevelFacts LevelFacts::Of(int k) {
    std::optional<std::string> text =
        engine::app().resources().LoadText("Levels/Level " + engine::FormatInt(k));
    if (!text) return {};
    engine::Result<nlohmann::json> level = ParseAndValidateLevel(*text);
    if (!level) return {};
    return {ReadLevelNumber((*level)["boardSize"]).value_or(0), LevelGoal::Of(*level)};
}

}  // namespace quartet
