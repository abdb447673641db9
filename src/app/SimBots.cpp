// The simulator's players.
#include "app/SimBots.h"

namespace quartet {

namespace {
// Spawns sampled per first swipe by the lookahead bot.
constexpr int kLookaheadSamples = 3;
}  // namespace

std::optional<BotKind> BotNamed(std::string_view name) {
    if (name == "random") return BotKind::Random;
    if (name == "greedy") return BotKind::Greedy;
    if (name == "lookahead") return BotKind::Lookahead;
    return std::nullopt;
}

const char* NameOf(BotKind bot) {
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
            return rules::kSwipes[random_() % 4];
        case BotKind::Greedy:
            return Greedy(board, level);
        case BotKind::Lookahead:
            break;
    }
    return Lookahead(board, level);
}

SimBot::Trial SimBot::Try(const rules::BoardModel& board, const rules::LevelRules& level, rules::Swipe swipe,
                          rules::BoardModel* after) {
    rules::BoardModel copy = board;
    trials_.Reseed(random_());
    rules::TurnResult turn = rules::ApplySwipe(copy, level, swipe, trials_);
    Trial t{static_cast<double>(turn.points), static_cast<double>(copy.EmptyCount())};
    // A swipe that ends the game is worth nothing beyond what it scored.
    if (copy.gameOver) t.empty = -1;
    if (after) *after = std::move(copy);
    return t;
}

rules::Swipe SimBot::Greedy(const rules::BoardModel& board, const rules::LevelRules& level) {
    rules::Swipe best = rules::Swipe::Left;
    Trial bestTrial{-1, -2};
    for (rules::Swipe s : rules::kSwipes) {
        Trial t = Try(board, level, s, nullptr);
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
    rules::BoardModel after;
    for (rules::Swipe first : rules::kSwipes) {
        Trial sum;
        for (int sample = 0; sample < kLookaheadSamples; ++sample) {
            Trial one = Try(board, level, first, &after);
            Trial second{0, one.empty};
            if (!after.gameOver) {
                second = {-1, -2};
                for (rules::Swipe next : rules::kSwipes) {
                    Trial t = Try(after, level, next, nullptr);
                    if (t.points > second.points || (t.points == second.points && t.empty > second.empty))
                        second = t;
                }
            }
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
