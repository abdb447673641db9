// One square of the board: whether it holds a group, the group, and its grid position. It fills
// itself from the preference store (or with a new random group); the board writes it back whenever
// it comes to rest.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/CellType.h"
#include "game/DirectionEnum.h"
#include "game/GridPos.h"
#include "game/InputManager.h"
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
    // Writes StoredValue under the cell's key.
    void Save();
    // The stored form of the cell: its group without the pieces in flight, or the empty string
    // when the cell is empty.
    std::string StoredValue() const;

    // Gives matched pieces of this cell's group and its occupied neighbours a shared match id.
    void CheckMatch();
    // An empty cell takes over the nearest group upstream of the swipe in its row or column, and
    // that group slides into it.
    void GetNewJelGroup(InputManager::Direction directionEnum);
    // The side of this cell that faces `other`; `down` for anything that is not up, right or left.
    DirectionEnum GetTouchDirection(GridPos other) const;
    static DirectionEnum GetOppositeDirection(DirectionEnum directionEnum);

    // The speed, in world units per second, at which a group slides into its new cell.
    static constexpr float kSlideSpeed = 15.0f;
};

}  // namespace quartet
