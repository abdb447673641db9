// The rules of one level file of a levels folder, read and checked the way the game reads it, for
// the commands that play the model (`quartet sim`, `quartet replay`).
#pragma once

#include <string>

#include "game/rules/LevelRules.h"
#include "platform/Resources.h"
#include "platform/Result.h"

namespace quartet {

struct LevelRulesFile {
    int number = 0;  // k of "Level k"
    std::string path;
    rules::LevelRules rules;
};

// Level k's rules, or a one-line reason naming the file ("there is no file …", "PATH: why").
engine::Result<LevelRulesFile> LoadLevelRules(const engine::Resources& resources, int k);

}  // namespace quartet
