// Replaying a submitted code within the server's bounds.
#include "server/CodeVerifier.h"

#include <nlohmann/json.hpp>

#include "game/StoredBoard.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/ReplayCode.h"
#include "game/rules/ReplayGame.h"
#include "platform/Format.h"

namespace quartet::server {

// Turns a code a client sent into a result to store by playing it again. The checks run from cheap
// to costly: text length, decoding, swipe count, level lookup and last the timed replay. The first
// that fails ends the call with its reason. A call changes no member; it works on its own locals.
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
    // The day settles which level a daily code must name, so a code played on another level cannot
    // enter that day's board. The number of loaded levels is an input too: a server started with
    // more or fewer files may expect another level.
    if (replay->daily() && rules::DailyLevel(replay->day, static_cast<int>(levels_.size())) != replay->level)
        return R::Fail("the code's level is not the daily board's of " + rules::DateOf(replay->day));
    // The allowance, two seconds by default, starts after decoding; ReplayGame gets the clock test
    // as a callback.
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
    game.finalBoard = nlohmann::json(StoredCellValues(outcome->board)).dump();
    game.ended = outcome->board.gameOver;
    return game;
}

}  // namespace quartet::server
