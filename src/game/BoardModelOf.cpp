// Reading the live board into the model.
#include "game/BoardModelOf.h"

#include "game/Board.h"
#include "game/Cell.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "state/CurrentGame.h"

namespace quartet {

// Copies the cells into the model under the same indices and takes the match-id counter and score
// from game-wide state rather than from the board object.
rules::BoardModel BoardModelOf(const Board& board) {
    rules::BoardModel model;
    model.size = board.boardSize.first;
    model.cells.resize(board.cells.size());
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const Cell* cell = board.cells[i];
        // Skipped cells keep their slot without a group, so later indices still match. Each board
        // entry must hold a cell, since it is read without a null test.
        if (cell->cellType != CellType::HasJelly || !cell->jelGroup) continue;
        rules::Group& group = model.cells[i].emplace();
        for (const Jel* jel : cell->jelGroup->jelList)
            group.pieces.push_back({static_cast<int>(jel->size), jel->rotationIndex, jel->colorIndex,
                                    jel->reverseStick, jel->matchId});
    }
    model.matchIdCounter = Board::MatchIdsHandedOut();
    model.score = CurrentGame::score();
    model.combo = board.currentCombo;
    model.difficulty = board.difficulty();
    return model;
}

}  // namespace quartet
