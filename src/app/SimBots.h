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
    // The trials' stream is seeded apart from the swipe draws, so the random bot's swipes do not
    // depend on it.
    SimBot(BotKind kind, std::uint64_t seed) : kind_(kind), random_(seed), trials_(~seed) {}
    rules::Swipe Choose(const rules::BoardModel& board, const rules::LevelRules& level);

private:
    // Points and empty cells after one swipe tried on a copy of the board made in `into`, with a
    // spawn from the bot's draws.
    struct Trial {
        double points = 0;
        double empty = 0;
    };
    Trial Try(const rules::BoardModel& board, const rules::LevelRules& level, rules::Swipe swipe,
              rules::BoardModel& into);
    rules::Swipe Greedy(const rules::BoardModel& board, const rules::LevelRules& level);
    rules::Swipe Lookahead(const rules::BoardModel& board, const rules::LevelRules& level);

    BotKind kind_;
    std::mt19937_64 random_;
    // One stream for every trial's spawns: seeding a generator anew per trial cost more than the
    // trial itself.
    engine::Random trials_;
    // The boards trials are played on: one swipe ahead, and (lookahead) the first of two.
    rules::BoardModel trial_;
    rules::BoardModel after_;
};

}  // namespace quartet
