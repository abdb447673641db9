// Reading a level file: the JSON is parsed and checked completely, so that a board is only ever
// built from a level whose every difficulty can be played.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Result.h"

namespace quartet {

// The largest board side the game screen can show.
inline constexpr int kMaxBoardSize = 12;

// The parsed level object, or a one-line reason naming the key at fault (without the file name,
// which the caller adds).
engine::Result<nlohmann::json> ParseAndValidateLevel(const std::string& text);

}  // namespace quartet
