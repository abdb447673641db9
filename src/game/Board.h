// The board: the N x N cells in board order (y ascending, then x), the difficulty in force, the
// flags its routines share, and the one event through which it announces whether it is busy.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/BoardState.h"
#include "game/GridPos.h"
#include "game/InputManager.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace quartet {

class Cell;

class Board : public engine::Component {
public:
    engine::GameObject* boardGrid = nullptr;
    std::vector<Cell*> cells;
    std::pair<int, int> boardSize{0, 0};
    bool NeedBlast = false;
    int currentCombo = 0;
    std::vector<int> ActiveShapes{1};
    std::vector<int> ShapesPercents{100};
    int ActiveColorCount = 1;
    // Framed by Init so that the board fills the width of the portrait view.
    engine::Camera* mainCamera = nullptr;

    // One event for the whole run of the app, across scene reloads.
    static engine::Event<BoardState>& BoardStateChanged();
    // Raised each time the board has written its cells at a rest point (the score of that moment is
    // stored too); tools log the rest points a run passed through it.
    static engine::Event<>& CellsSaved();
    // The game screen's board, or nullptr when there is none.
    static Board* Current();

    void Init(int n);
    // The difficulty of the level file at the stored score.
    void UpdateDifficulty();
    // A new random group on a random empty cell; nothing when the board is full.
    void CreateRandomJelGroup();

    // One swipe: every group slides as far as it can, one group spawns, the board is checked; a
    // match hands over to the life cycle. The caller starts the routine.
    engine::Routine MoveJelGroups(InputManager::Direction direction);
    // Starts, on the board, a wait of game time and then the action (if any); returns at once.
    void WaitForSec(float seconds, std::function<void()> action);

    // Writes every cell's stored value (only those that changed reach the store). Called whenever
    // the board comes to rest, so the stored cells and counters, committed together at the end of
    // the frame, always describe one moment of play. Does nothing once StopSaving() was called.
    void SaveCells();
    // The stored game was cleared or handed on (restart after a loss, a level change): this board,
    // about to go, writes nothing more.
    void StopSaving() { saving_ = false; }

    // A move was made on this board, so the cells stored outside it are gone.
    bool Played() const { return played_; }

    // A small sway of the view: the answer to a swipe that cannot be played. Only the look moves.
    void Nudge();
    int nudges() const { return nudges_; }
    static constexpr float kNudgeWidth = 0.06f;

    // Every cell is empty or its group has stopped moving and blasting.
    bool IsSettled() const;
    // The game on this board is over: it filled up without a match, and no swipe can change it.
    bool Ended() const { return ended_; }

    // The cell at p, or nullptr outside the board.
    Cell* CellAt(GridPos p) const;

    // The share of the view's width that the tray fills, and the tray's margin around the cells.
    static constexpr float kViewWidthShare = 0.88f;
    static constexpr float kTrayMargin = 0.2f;
    static constexpr float kCellSize = 1.0f;
    static constexpr float kCellSpacing = 0.1f;

    // A board at rest is already stored; one in the middle of a move keeps the last rest point.
    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;

private:
    bool saving_ = true;
    int nudges_ = 0;
    bool ended_ = false;

    void FitTrayAndCamera(int n);
    bool played_ = false;  // a move was made on this board
    void NameStoredCellsOutside(int n);
    // The referee: check, blast one match id per pass, score, spawn, end the game.
    engine::Routine CheckLifeCycle();
    // Clears every match id, then checks every cell in board order.
    void Check();
    int SmallestMatchId() const;
    void AddBlastScore();
    // The turn is over (no match waits): the level's stars follow the score, and the turn whose
    // score reaches the goal opens the result popup's success variant, once per game.
    void CloseTurn();
    // The board is full: announce it, reset the high-score flag, open the result popup 1 s later;
    // once only, so closing the popup lets the player look at the board for as long as they like.
    void EndGame();
    bool AllEmpty() const;
    bool AllOccupied() const;
};

}  // namespace quartet
