// Reading a level file: the JSON is parsed and checked completely, so that a board is only ever
// built from a level whose every difficulty can be played.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/FileCheck.h"
#include "platform/Result.h"

namespace quartet {

// The largest board side the game screen can show.
inline constexpr int kMaxBoardSize = 12;

// Every problem of a level file, each a line naming the key at fault (without the file name, which
// the caller adds), in file order as far as one problem does not hide the next. Warnings name the
// entries that no score can ever choose.
FileCheck<nlohmann::json> CheckLevel(const std::string& text);

// The parts of CheckLevel after parsing: the problems of a level object, and (for a level without
// problems) the warnings, which only `quartet validate` shows.
std::vector<std::string> LevelProblems(const nlohmann::json& level);
std::vector<std::string> LevelWarnings(const nlohmann::json& level);

// The parsed level object, or the first problem CheckLevel finds.
engine::Result<nlohmann::json> ParseAndValidateLevel(const std::string& text);

}  // namespace quartet
