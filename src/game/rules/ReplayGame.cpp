// Replaying a code's swipes on the model, refusing a code that cannot be the game it claims.
#include "game/rules/ReplayGame.h"

#include <algorithm>

#include "game/rules/DailyBoard.h"
#include "game/rules/Rules.h"
#include "platform/Format.h"

namespace quartet::rules {

// One generator, seeded once, runs through the start and then each swipe in order; an extra or
// missing draw anywhere would shift all later spawns and colors.
engine::Result<ReplayOutcome> ReplayGame(const Replay& replay, const LevelRules& level,
                                         const std::function<bool()>& keepGoing) {
    using R = engine::Result<ReplayOutcome>;
    if (replay.levelFingerprint != FingerprintOf(level))
        return R::Fail("the replay code was played on another version of level " +
                       engine::FormatInt(replay.level));
    if (replay.daily() && replay.seed != DailySeed(replay.day))
        return R::Fail("the replay code's seed is not the daily board's of day " +
                       engine::FormatInt(replay.day));
    ReplayOutcome outcome;
    engine::Random random(replay.seed);
    outcome.longestChain = StartBoard(outcome.board, level, {}, 0, random).Blasts();
    for (std::size_t i = 0; i < replay.swipes.size(); ++i) {
        // An empty std::function throws when called, so it is tested first. Index 0 counts too:
        // the question comes before swipes 1, 4097, 8193 and so on, and not at all for an empty
        // list.
        if (keepGoing && i % 4096 == 0 && !keepGoing())
            return R::Fail("the replay code takes too long to play (stopped at swipe " +
                           engine::FormatInt(static_cast<long long>(i + 1)) + ")");
        // ApplySwipe does nothing once the game is over, so surplus swipes would otherwise pass
        // unnoticed. Of 10 swipes, a game ending on the 10th is accepted; one ending on the 9th is
        // refused at "swipe 10 of 10".
        if (outcome.board.gameOver)
            return R::Fail("the replay code has swipes after its game ended (swipe " +
                           engine::FormatInt(static_cast<long long>(i + 1)) + " of " +
                           engine::FormatInt(static_cast<long long>(replay.swipes.size())) + ")");
        outcome.longestChain = std::max(outcome.longestChain,
                                        ApplySwipe(outcome.board, level, replay.swipes[i], random).Blasts());
    }
    return outcome;
}

}  // namespace quartet::rules
