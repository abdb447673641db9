// The simulator's players.
#include "app/SimBots.h"

namespace quartet {

namespace {
// Spawns sampled per first swipe by the lookahead bot.
constexpr int kLookaheadSamples = 3;
}  // namespace

// Names match exactly, in lower case. Anything else, the empty string included, gives nullopt,
// which the caller has to handle.
std::optional<BotKind> BotNamed(std::string_view name) {
    if (name == "random") return BotKind::Random;
    if (name == "greedy") return BotKind::Greedy;
    if (name == "lookahead") return BotKind::Lookahead;
    return std::nullopt;
}

const char* NameOf(BotKind bot) {
    // There is no default case, so a compiler can warn when a new kind is left out. The last case
    // leaves the switch so that every path ends in a return.
    switch (bot) {
        case BotKind::Random:
            return "random";
        case BotKind::Greedy:
            return "greedy";
        case BotKind::Lookahead:
            break;
    }
    return "lookahead";
}

rules::Swipe SimBot::Choose(const rules::BoardModel& board, const rules::LevelRules& level) {
    switch (kind_) {
        case BotKind::Random:
            // The remainder is 0 to 3, and since 4 divides the generator's 2^64 values evenly,
            // each index is equally likely. The board is not looked at.
            return rules::kSwipes[random_() % 4];
        case BotKind::Greedy:
            return Greedy(board, level);
        case BotKind::Lookahead:
            break;
    }
    return Lookahead(board, level);
}

SimBot::Trial SimBot::Try(const rules::BoardModel& board, const rules::LevelRules& level, rules::Swipe swipe,
                          rules::BoardModel& into) {
    // Assigned rather than constructed: the trial board keeps its storage from swipe to swipe.
    into = board;
    const int points = rules::TrySwipe(into, level, swipe, trials_);
    Trial t{static_cast<double>(points), static_cast<double>(into.EmptyCount())};
    // A swipe that ends the game is worth nothing beyond what it scored.
    if (into.gameOver) t.empty = -1;
    return t;
}

rules::Swipe SimBot::Greedy(const rules::BoardModel& board, const rules::LevelRules& level) {
    rules::Swipe best = rules::Swipe::Left;
    // Lower than a trial that scored 0 and ended the game, {0, -1}, so such a swipe can still be
    // chosen.
    Trial bestTrial{-1, -2};
    for (rules::Swipe s : rules::kSwipes) {
        Trial t = Try(board, level, s, trial_);
        // Points decide first, then empty cells: {4, 5} beats {4, 3}. A full tie keeps the swipe
        // that comes earlier in kSwipes.
        if (t.points > bestTrial.points || (t.points == bestTrial.points && t.empty > bestTrial.empty)) {
            best = s;
            bestTrial = t;
        }
    }
    return best;
}

rules::Swipe SimBot::Lookahead(const rules::BoardModel& board, const rules::LevelRules& level) {
    rules::Swipe best = rules::Swipe::Left;
    Trial bestTrial{-1, -2};
    for (rules::Swipe first : rules::kSwipes) {
        Trial sum;
        for (int sample = 0; sample < kLookaheadSamples; ++sample) {
            // The first swipe is played anew for each sample, so its spawn can differ. It goes
            // into after_ because the second swipes start from that board while trial_ is
            // overwritten.
            Trial one = Try(board, level, first, after_);
            // Stands when the first swipe ended the game: no further points, and -1 for empty.
            Trial second{0, one.empty};
            if (!after_.gameOver) {
                second = {-1, -2};
                for (rules::Swipe next : rules::kSwipes) {
                    Trial t = Try(after_, level, next, trial_);
                    if (t.points > second.points || (t.points == second.points && t.empty > second.empty))
                        second = t;
                }
            }
            // Sums rank the swipes as averages would, since each has the same number of samples. A
            // first swipe worth {4, 6} with a best second of {8, 5} adds 12 points and 5 empty
            // cells.
            sum.points += one.points + second.points;
            sum.empty += second.empty;
        }
        if (sum.points > bestTrial.points ||
            (sum.points == bestTrial.points && sum.empty > bestTrial.empty)) {
            best = first;
            bestTrial = sum;
        }
    }
    return best;
}

}  // namespace quartet
