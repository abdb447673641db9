// Plays the game screen of a headless runner as a player would: swipes by dragging, waits for the
// board to settle, restarts from the result popup, and checks the board's invariants every time
// the board announces that it is stable. Shared by the soak, the store tests and the board fuzz
// target, so it uses no test framework.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AnimatedGame.h"
#include "game/Board.h"
#include "game/BoardInvariants.h"
#include "game/Cell.h"
#include "game/InputManager.h"
#include "game/Level.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/HeadlessRunner.h"
#include "state/CurrentGame.h"
#include "ui/ResultPopup.h"

namespace quartet {

class BoardPlayer {
public:
    using Direction = InputManager::Direction;

    explicit BoardPlayer(engine::HeadlessRunner& runner)
        : runner_(runner), game_(runner), watch_(std::make_shared<Watch>()) {
        runner_.app().MakeCurrent();
        // The event outlives scenes; the player's own token keeps the listener while it lives.
        std::weak_ptr<Watch> watch = watch_;
        Board::BoardStateChanged().Subscribe(watch_, [watch](BoardState state) {
            if (auto w = watch.lock()) w->Announced(state);
        });
        Board::CellsSaved().Subscribe(watch_, [watch] {
            if (auto w = watch.lock()) w->RestPointSaved();
        });
    }

    // Loads the game screen and runs its first frame. False when no board could be built.
    bool StartGame() {
        watch_->fresh = true;
        if (!runner_.LoadScene("Game")) return Fault("the Game scene did not load");
        runner_.Step(1);
        return board() != nullptr && !board()->cells.empty();
    }

    // One drag of 300 px from the middle of the screen, then frames until the board has settled
    // (or the game is over). False, with a problem, when the board does not settle in time.
    bool Swipe(Direction d) {
        Drag(d);
        return WaitSettled();
    }

    // Only the drag (two frames); the board is then usually still busy with it.
    void Drag(Direction d) {
        ++swipes_;
        game_.Drag(AnimatedGame::DragOf(static_cast<rules::Swipe>(d)));
    }

    bool WaitSettled() {
        if (!game_.Settle() && !ResultPopup::IsActive())
            return Fault("the board did not settle within 10 s of swipe " + engine::FormatInt(swipes_));
        // A level's goal reached: the player plays on.
        game_.KeepPlayingPastTheGoal();
        // A full board without a match opens the popup a second after the last swipe.
        if (Full()) runner_.StepUntil([] { return ResultPopup::IsActive(); }, 1.5f);
        return true;
    }

    bool GameOver() const { return ResultPopup::IsActive(); }

    bool Full() const {
        Board* b = board();
        if (!b) return false;
        for (const Cell* c : b->cells)
            if (c->cellType != CellType::HasJelly) return false;
        return true;
    }

    // Presses the result popup's restart and runs until the new board has settled.
    bool Restart() {
        engine::GameObject* popup = runner_.app().scene().Find("ResultPopup");
        ResultPopup* result = popup ? popup->GetComponent<ResultPopup>() : nullptr;
        if (!result) return Fault("the game is over but there is no result popup to restart from");
        watch_->fresh = true;
        result->OnRestartClick();
        if (!runner_.StepUntil([this] { return !watch_->fresh && Settled() && !ResultPopup::IsActive(); },
                               10))
            return Fault("no new board settled within 10 s of the restart");
        return true;
    }

    // Quits as the platform would and checks that the store holds the last rest point: the board
    // and score saved together when the board's last turn was over, which is the board in memory
    // once it has announced that it is stable and nothing moves.
    void QuitAndCompare() {
        runner_.Quit();
        Board* b = board();
        if (!b) return;
        const engine::PrefStore& prefs = runner_.app().prefs();
        if (b->IsSettled() && watch_->last == BoardState::stable)
            for (const std::string& p : CompareStoredBoard(*b, prefs)) Fault("after a quit: " + p);
        if (!watch_->rest) return;
        if (CurrentGame::score() != watch_->rest->score)
            Fault("after a quit: the store holds score " + engine::FormatInt(CurrentGame::score()) +
                  ", the last rest point " + engine::FormatInt(watch_->rest->score));
        for (const auto& [key, value] : watch_->rest->cells)
            if (prefs.GetString(key, "\x01") != value)
                Fault("after a quit: cell (" + key + ") stores \"" + prefs.GetString(key) +
                      "\", the last rest point \"" + value + "\"");
    }

    // Ready for a swipe, as the game driver defines it.
    bool Settled() const { return game_.Ready(); }

    Board* board() const { return Board::Current(); }
    int swipes() const { return swipes_; }
    int checks() const { return watch_->checks; }
    // Every invariant violation and fault seen so far, one line each.
    const std::vector<std::string>& problems() const { return watch_->problems; }
    // The store holds only what the game wrote itself (no hand-made cells), so the restored board
    // must be one that play makes.
    void SetStoredByPlay(bool value) { watch_->storedByPlay = value; }
    // Prefixed to every later problem, e.g. "seed 7 game 3".
    void SetContext(std::string context) { watch_->context = std::move(context); }

private:
    struct RestPoint {
        int score = 0;
        std::vector<std::pair<std::string, std::string>> cells;
    };
    struct Watch {
        BoardInvariantWatch invariants;
        std::optional<RestPoint> rest;  // what the board stored when it last came to rest
        BoardState last = BoardState::animating;
        bool fresh = true;  // the next stable belongs to a new board
        bool storedByPlay = false;
        int checks = 0;
        std::string context;
        std::vector<std::string> problems;

        void RestPointSaved() {
            Board* board = Board::Current();
            if (!board) return;
            RestPoint point{CurrentGame::score(), {}};
            for (const Cell* c : board->cells)
                point.cells.emplace_back(CellKey(c->gridPos),
                                         engine::app().prefs().GetString(CellKey(c->gridPos)));
            rest = std::move(point);
        }

        void Announced(BoardState state) {
            last = state;
            if (state != BoardState::stable) return;
            Board* board = Board::Current();
            if (!board) return;
            if (fresh) {
                invariants.Begin(*board, CurrentGame::score(), storedByPlay);
                fresh = false;
            }
            ++checks;
            for (const std::string& p : invariants.Check(*board, CurrentGame::score()))
                problems.push_back((context.empty() ? "" : context + ": ") + p);
        }
    };

    bool Fault(const std::string& what) {
        watch_->problems.push_back((watch_->context.empty() ? "" : watch_->context + ": ") + what);
        return false;
    }

    engine::HeadlessRunner& runner_;
    AnimatedGame game_;
    std::shared_ptr<Watch> watch_;
    int swipes_ = 0;
};

}  // namespace quartet
