// The game screen set up for a replay, and what it came to.
#include "app/ReplayWatching.h"

#include "game/Board.h"
#include "game/Cell.h"
#include "game/Level.h"
#include "game/rules/DailyBoard.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "state/CurrentGame.h"
#include "state/GameRecord.h"
#include "state/StoredKeys.h"
#include "ui/ReplayWatch.h"

namespace quartet {

// Prepares an app to show a checked replay and reads back what its screen came to. The app is made
// with the seed from WatchSeed; StartWatching then fills the store, loads the scene and starts the
// watch. ReportOfScreen gathers the result from the live level, board and score, in the form that
// the rules' own report uses.
std::uint64_t WatchSeed(const CheckedReplay& checked) { return checked.replay.seed; }

std::string WatchTitle(const rules::Replay& replay) {
    return replay.daily() ? "DAILY " + rules::DateOf(replay.day) : "LEVEL " + engine::FormatInt(replay.level);
}

ReplayWatch& StartWatching(engine::App& app, const CheckedReplay& checked, std::function<void()> close,
                           const std::string& closeLabel) {
    // These writes replace the store's own values, so the app must not hold the player's store.
    // They come before Load so the scene finds them when it starts.
    engine::PrefStore& prefs = app.prefs();
    // Straight to the code's level: no tutorial, no rule hint over the watch's bar.
    prefs.SetInt(keys::kFtueDone, 1);
    prefs.SetInt(keys::kRuleLearned, 1);
    prefs.SetInt(keys::kSelectedLevelIndex, checked.replay.level);
    prefs.SetInt(keys::kLevelInProgress, checked.replay.level);
    app.scenes().Load("Game");
    return ReplayWatch::Start(app, checked.replay, WatchTitle(checked.replay), std::move(close), closeLabel);
}

ReplayReport ReportOfScreen(const ReplayWatch& watch, const CheckedReplay& checked) {
    ReplayReport report;
    Level* level = Level::Instance();
    Board* board = Board::Current();
    report.level = level ? level->levelNumber : 0;
    // Taken from the code, not from the screen.
    report.day = checked.replay.day;
    report.swipes = watch.played();
    report.score = CurrentGame::score();
    report.longestChain = GameRecord::longestChain();
    // Without a board the size stays 0, the cell list empty and ended false.
    if (board) {
        report.boardSize = board->boardSize.first;
        // Each cell's text is read from the store under its grid position, so the list follows the
        // order of board->cells.
        for (const Cell* cell : board->cells)
            report.board.push_back(engine::app().prefs().GetString(CellKey(cell->gridPos)));
        report.ended = board->Ended();
    }
    return report;
}

}  // namespace quartet
