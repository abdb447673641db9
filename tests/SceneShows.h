// Whether the game screen's board shows exactly a model of the rules: the same cells hold groups,
// each with the same pieces in the same order (size, rotation, color, reverse flag, match id).
#pragma once

#include <sstream>
#include <string>

#include "game/Board.h"
#include "game/Cell.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/rules/BoardModel.h"

namespace quartet {

// Empty when the board shows the model's cells; otherwise the first cell that differs, both ways.
inline std::string SceneDifference(const Board& board, const rules::BoardModel& model) {
    auto piece = [](std::ostream& out, int size, int rotation, int color, bool reverse, int id) {
        out << " " << size << "," << rotation << "," << color << (reverse ? ",R" : "") << "#" << id;
    };
    if (board.cells.size() != model.cells.size())
        return "cells: scene " + std::to_string(board.cells.size()) + ", model " +
               std::to_string(model.cells.size());
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const Cell& cell = *board.cells[i];
        std::ostringstream shown, wanted;
        if (cell.cellType != CellType::HasJelly)
            shown << (cell.jelGroup ? " a group on an empty cell" : " empty");
        else if (!cell.jelGroup)
            shown << " jelly without a group";
        else
            for (const Jel* j : cell.jelGroup->jelList)
                piece(shown, static_cast<int>(j->size), j->rotationIndex, j->colorIndex, j->reverseStick,
                      j->matchId);
        if (!model.cells[i])
            wanted << " empty";
        else
            for (const rules::Piece& p : model.cells[i]->pieces)
                piece(wanted, p.size, p.rotation, p.color, p.reverse, p.matchId);
        if (shown.str() != wanted.str())
            return "cell " + std::to_string(cell.gridPos.x) + "," + std::to_string(cell.gridPos.y) +
                   ": scene" + shown.str() + ", model" + wanted.str();
    }
    return "";
}

}  // namespace quartet
