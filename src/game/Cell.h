// One square of the board: whether it holds a group, the group, and its grid position. It fills
// itself from the preference store (or with a new random group) and writes itself back when the
// app loses focus or quits.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/CellType.h"
#include "game/GridPos.h"
#include "platform/Component.h"

namespace quartet {

class JelGroup;

class Cell : public engine::Component {
public:
    CellType cellType = CellType::Empty;
    JelGroup* jelGroup = nullptr;
    GridPos gridPos;

    // levelData is not read (callers pass none). With force false the stored group is restored,
    // if its key holds at least one valid record; with force true a new random group is made.
    void Init(GridPos gridPosParam, const nlohmann::json* levelData, bool force);
    // Writes the group under the cell's key, or the empty string when the cell is empty.
    void Save();

    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;
};

}  // namespace quartet
