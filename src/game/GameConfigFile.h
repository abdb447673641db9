// The game's configuration file: the color list (entry 0 unused, then one per piece color), the
// symbol drawn on each color when symbols are switched on, and the animation speed.
#pragma once

#include <string>
#include <vector>

#include "game/ColorCount.h"
#include "game/FileCheck.h"
#include "platform/Math.h"
#include "platform/Result.h"

namespace quartet {

inline constexpr int kConfigColorCount = kColorCount + 1;
inline constexpr int kConfigSymbolCount = kColorCount;

struct GameConfigData {
    std::vector<engine::Color> colors;  // kConfigColorCount entries; index = color index
    std::vector<std::string> symbols;   // kConfigSymbolCount entries; symbols[k - 1] for color k
    float moveAnimationSpeed = 1.0f;
};

// Strict: exactly kConfigColorCount colors of four numbers in 0..1, kConfigSymbolCount distinct
// non-empty symbol names and a positive speed. Every problem is a line naming the key.
FileCheck<GameConfigData> CheckGameConfig(const std::string& text);

// The configuration, or the first problem CheckGameConfig finds.
engine::Result<GameConfigData> ParseGameConfig(const std::string& text);

}  // namespace quartet
