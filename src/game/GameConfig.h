// The game's configuration: the color of every color index (entry 0 unused), the symbol of each
// color, the speed of the pieces' move animation (all from assets/GameConfig.json) and the names
// of the templates that cells, groups and pieces are made from (registered in code).
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace quartet {

class GameConfig {
public:
    std::vector<engine::Color> colors;
    std::vector<std::string> symbols;
    float moveAnimationSpeed = 1.0f;
    std::string cellTemplate = "Cell";
    std::string jelTemplate = "Jel";
    std::string jelGroupTemplate = "JelGroup";

    // Reads "GameConfig" from the resources. A missing or broken file is reported in one line to
    // the diagnostics and replaced by a built-in palette, so the game still plays.
    static GameConfig Load(const engine::Resources& resources);

    // Entry k of colors, or nothing for an index the list does not have.
    const engine::Color* ColorOf(int colorIndex) const;
};

}  // namespace quartet
