// The simulator's players. `random` swipes at random; `greedy` tries the four swipes on copies of
// the board and takes the best immediate score (ties: the most empty cells); `lookahead` averages
// two swipes ahead over a few sampled spawns. Trials draw from the bot's own random source, so a
// bot never sees the game's next spawn.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "game/rules/Rules.h"

namespace quartet {

enum class BotKind { Random, Greedy, Lookahead };

std::optional<BotKind> BotNamed(std::string_view name);
const char* NameOf(BotKind bot);

class SimBot {
public:
    SimBot(BotKind kind, std::uint64_t seed) : kind_(kind), random_(seed) {}
    rules::Swipe Choose(const rules::BoardModel& board, const rules::LevelRules& level);

private:
    // Points and empty cells after one swipe tried on a copy, with a spawn from the bot's draws.
    struct Trial {
        double points = 0;
        double empty = 0;
    };
    Trial Try(const rules::BoardModel& board, const rules::LevelRules& level, rules::Swipe swipe,
              rules::BoardModel* after);
    rules::Swipe Greedy(const rules::BoardModel& board, const rules::LevelRules& level);
    rules::Swipe Lookahead(const rules::BoardModel& board, const rules::LevelRules& level);

    BotKind kind_;
    std::mt19937_64 random_;
    engine::Random trials_{0};
};

}  // namespace quartet
