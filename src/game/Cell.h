// One square of the board: whether it holds a group, the group, and its grid position. It shows the
// groups the rules place and move onto it; the board stores the rules' board, not its cells.
#pragma once

#include <string>

#include "game/CellType.h"
#include "game/DirectionEnum.h"
#include "game/GridPos.h"
#include "game/InputManager.h"
#include "game/rules/BoardModel.h"
#include "platform/Component.h"

namespace quartet {

class GameConfig;
class JelGroup;

class Cell : public engine::Component {
public:
    CellType cellType = CellType::Empty;
    JelGroup* jelGroup = nullptr;
    GridPos gridPos;
    const GameConfig* config = nullptr;  // the board's, handed to the groups placed here

    void Init(GridPos gridPosParam, const GameConfig* configParam);
    // A group of these pieces (in creation order) appears on this empty cell: one the board starts
    // with, or a spawn.
    void PlaceGroup(const rules::Pieces& pieces);
    // What the cell shows in the stored form: its group without the pieces in flight, or the empty
    // string when the cell is empty (the board's checks hold it to the store).
    std::string StoredValue() const;

    // This empty cell takes over the group of `source`, as the rules moved it, and that group
    // slides into it.
    void GetNewJelGroup(Cell& source, InputManager::Direction directionEnum);

    // The speed, in world units per second, at which a group slides into its new cell.
    static constexpr float kSlideSpeed = 15.0f;
};

}  // namespace quartet
