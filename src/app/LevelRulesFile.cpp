// Reading one level file into the rules' model.
#include "app/LevelRulesFile.h"

#include <nlohmann/json.hpp>

#include "game/LevelFile.h"
#include "game/RulesOfLevel.h"
#include "platform/Format.h"

namespace quartet {

// Goes through three stages, finding the text, validating the JSON and deriving the rules, and
// stops at the first that fails with a message of its own.
engine::Result<LevelRulesFile> LoadLevelRules(const engine::Resources& resources, int k) {
    using R = engine::Result<LevelRulesFile>;
    const std::string asset = "Levels/Level " + engine::FormatInt(k);
    std::optional<std::string> text = resources.LoadText(asset);
    if (!text)
        return R::Fail("there is no file " + resources.FolderPath("Levels") + "/Level " +
                       engine::FormatInt(k) + ".json");
    // Later messages name the file actually read, or the asset name when it has no path.
    const std::string path = resources.PathOf(asset).value_or(asset);
    engine::Result<nlohmann::json> level = ParseAndValidateLevel(*text);
    if (!level) return R::Fail(path + ": " + level.error());
    std::optional<rules::LevelRules> rules = rules::RulesOfLevel(*level);
    if (!rules) return R::Fail(path + ": its difficulty cannot be chosen");
    // Reached only with all stages passed, so `rules` holds a value to move from.
    return LevelRulesFile{k, path, std::move(*rules)};
}

}  // namespace quartet
