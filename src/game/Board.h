// The board: the N x N cells in board order (y ascending, then x), the rules' model of the game on
// it with the level's rules, the flags its routines share, and the one event through which it
// announces whether it is busy. The rules decide each turn at once (rules::Turn); the board and its
// cells, groups and pieces play the record with their timing and feedback.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/BoardState.h"
#include "game/GridPos.h"
#include "game/InputManager.h"
#include "game/rules/BoardModel.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Turn.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class Camera;
class Text;
}  // namespace engine

namespace quartet {

class Cell;
class GameConfig;

class Board : public engine::Component {
public:
    engine::GameObject* boardGrid = nullptr;
    std::vector<Cell*> cells;
    std::pair<int, int> boardSize{0, 0};
    bool NeedBlast = false;
    int currentCombo = 0;
    // Framed by Init so that the board fills the width of the portrait view.
    engine::Camera* mainCamera = nullptr;
    // The combo banners, one per combo from 2 on.
    engine::GameObject* comboParticleParent = nullptr;
    // The score's digits, which a blast's "+N" keeps clear of.
    const engine::Text* scoreText = nullptr;
    // The game's colors, symbols and templates (the Level's), handed to every cell.
    const GameConfig* gameConfig = nullptr;

    // One event for the whole run of the app, across scene reloads.
    static engine::Event<BoardState>& BoardStateChanged();
    // Raised each time the board has written its cells at a rest point (the score of that moment is
    // stored too); tools log the rest points a run passed through it.
    static engine::Event<>& CellsSaved();
    // The game screen's board, or nullptr when there is none.
    static Board* Current();
    // The last match id handed out, for the whole run of the app: it goes on across games.
    static int& MatchIdsHandedOut();

    // Starts the level's board from the stored cells and score: the rules build it and run its
    // first check and any chain; the cells show it and the life cycle plays the chain.
    void Init(const rules::LevelRules& level);
    // Plays the spawn the rules chose: the new group appears on its cell.
    void CreateRandomJelGroup(const rules::Spawned& spawn);

    // One swipe: the rules decide the whole turn; every group slides as the rules moved it, the new
    // group spawns, the check's ids are copied; a match hands over to the life cycle. The caller
    // starts the routine.
    engine::Routine MoveJelGroups(InputManager::Direction direction);
    // Starts, on the board, a wait of game time and then the action (if any); returns at once.
    void WaitForSec(float seconds, std::function<void()> action);

    // Stores the model's board and score (WriteStoredBoard), the best with them; only what changed
    // reaches the store. Called when a turn is over, the start's included, so what is stored,
    // committed at the end of the frame, is always the board and score of before a swipe or after
    // its whole turn. Does nothing once StopSaving() was called.
    void SaveCells();
    // The stored game was cleared or handed on (restart after a loss, a level change): this board,
    // about to go, writes nothing more.
    void StopSaving() { saving_ = false; }
    // A new game after a loss: the board showing writes nothing more, every live cell is emptied
    // (those of a bigger board played before too) and the score goes back to 0, so the board the
    // scene builds next starts the new game (rules::RestartBoard: the match ids go on).
    static void ClearForNewGame();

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
    // The cell at index i in board order, or nullptr.
    Cell* CellAtIndex(int i) const;
    // The game as the rules have it: at the end of the turn being played.
    const rules::BoardModel& Model() const { return model_; }
    const Difficulty& difficulty() const { return model_.difficulty; }

    // The share of the view's width that the tray fills, and the tray's margin around the cells.
    static constexpr float kViewWidthShare = 0.88f;
    static constexpr float kTrayMargin = 0.2f;
    static constexpr float kCellSize = 1.0f;
    static constexpr float kCellSpacing = 0.1f;

private:
    bool saving_ = true;
    bool highScoreSounded_ = false;  // in the turn being played, which stores the new best at its end
    int nudges_ = 0;
    bool ended_ = false;
    rules::LevelRules level_;
    rules::BoardModel model_;
    // The turn being played, the pass of it the life cycle plays next, and the ids of the check due.
    rules::Turn turn_;
    std::size_t nextPass_ = 0;
    const std::vector<rules::Labelled>* dueCheck_ = nullptr;

    void FitTrayAndCamera(int n);
    bool played_ = false;  // a move was made on this board
    void NameStoredCellsOutside(int n);
    // A new turn of the rules to play; its first check is the one due.
    void Play(rules::Turn turn);
    // The referee: check, blast one match id per pass, score, spawn, end the game.
    engine::Routine CheckLifeCycle();
    // The check that is due: every match id back to 0, then the ids the rules gave copied onto the
    // pieces; NeedBlast when a pass of the chain is still to play.
    void Check();
    // The turn is over (no match waits): the level's stars follow the score, and the turn whose
    // score reaches the goal opens the result popup's success variant, once per game.
    void CloseTurn();
    // Plays the next pass: every group of it blasts as the rules say.
    void BlastPass(const rules::BlastPass& pass);
    void AddBlastScore(const rules::BlastPass& pass);
    // The board is full: announce it, reset the high-score flag, open the result popup 1 s later;
    // once only, so closing the popup lets the player look at the board for as long as they like.
    void EndGame();
};

}  // namespace quartet
