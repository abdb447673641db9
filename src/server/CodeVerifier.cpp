// Replaying a submitted code within the server's bounds.
#include "server/CodeVerifier.h"

#include <nlohmann/json.hpp>

#include "game/CellRecord.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/ReplayCode.h"
#include "game/rules/ReplayGame.h"
#include "platform/Format.h"

namespace quartet::server {

namespace {

// The final board as the game stores it: each cell's stored value, in board order.
std::string StoredBoard(const rules::BoardModel& board) {
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& cell : board.cells) {
        std::vector<CellRecord> records;
        if (cell)
            for (const rules::Piece& piece : cell->pieces)
                records.push_back({piece.size, piece.rotation, piece.color, piece.reverse});
        cells.push_back(FormatCellValue(records));
    }
    return cells.dump();
}

}  // namespace

CodeVerifier::CodeVerifier(std::map<int, rules::LevelRules> levels, VerifyLimits limits)
    : levels_(std::move(levels)), limits_(limits) {}

engine::Result<VerifiedGame> CodeVerifier::operator()(const std::string& code) const {
    using R = engine::Result<VerifiedGame>;
    if (code.size() > limits_.mostCodeCharacters)
        return R::Fail("the code is longer than " +
                       engine::FormatInt(static_cast<long long>(limits_.mostCodeCharacters)) + " characters");
    const auto replay = rules::DecodeReplay(code);
    if (!replay) return R::Fail(replay.error());
    if (replay->swipes.size() > limits_.mostSwipes)
        return R::Fail("the code holds more than " +
                       engine::FormatInt(static_cast<long long>(limits_.mostSwipes)) + " swipes");
    const auto level = levels_.find(replay->level);
    if (level == levels_.end())
        return R::Fail("this server has no level " + engine::FormatInt(replay->level));
    if (replay->daily() && rules::DailyLevel(replay->day, static_cast<int>(levels_.size())) != replay->level)
        return R::Fail("the code's level is not the daily board's of " + rules::DateOf(replay->day));
    const auto deadline = std::chrono::steady_clock::now() + limits_.mostTime;
    const auto outcome = rules::ReplayGame(
        *replay, level->second, [deadline] { return std::chrono::steady_clock::now() < deadline; });
    if (!outcome) return R::Fail(outcome.error());
    VerifiedGame game;
    game.board = replay->daily() ? BoardKey{BoardKey::Kind::Daily, static_cast<int>(replay->day)}
                                 : BoardKey{BoardKey::Kind::Level, replay->level};
    game.score = outcome->board.score;
    game.swipes = static_cast<int>(replay->swipes.size());
    game.longestChain = outcome->longestChain;
    game.finalBoard = StoredBoard(outcome->board);
    game.ended = outcome->board.gameOver;
    return game;
}

}  // namespace quartet::server
