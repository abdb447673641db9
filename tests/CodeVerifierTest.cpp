// The server's check of a submitted code: a real game's code gives the score the model computes;
// damage, a level the server lacks, a daily code on another level, too many swipes and a replay
// past its time are refused with a reason, never scored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ModelGame.h"
#include "game/RulesOfLevel.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/ReplayCode.h"
#include "server/CodeVerifier.h"

namespace quartet {
namespace {

using rules::Replay;

// Board size 3 makes nine cells, the count the first test expects in the final board.
constexpr const char* kLevel =
    R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, "colorCount": 4, "shapeTypes": [1, 2], )"
    R"("shapePercents": [50, 50]}]})";

rules::LevelRules Level() { return *rules::RulesOfLevel(nlohmann::json::parse(kLevel)); }

// A game of the level played to its end (or `most` swipes), as its replay.
Replay Played(int number, std::uint64_t seed, long long day = -1, std::size_t most = 100000) {
    ModelGame game(Level(), seed);
    game.Start();
    Replay replay;
    replay.level = number;
    replay.day = day;
    replay.seed = seed;
    // The fingerprint comes from the same rules the verifier is given, so it matches for levels 1
    // and 2 alike.
    replay.levelFingerprint = rules::FingerprintOf(Level());
    for (std::size_t i = 0; !game.GameOver() && i < most; ++i) {
        // A fixed pattern, so the same seed always gives the same replay. The index moves on by
        // one each swipe and skips one more after every seven: i = 0 to 6 gives 0, 1, 2, 3, 0, 1,
        // 2, and i = 7 gives 36 % 4 = 0 instead of 3.
        const rules::Swipe swipe = rules::kSwipes[(i * 5 + i / 7) % 4];
        game.Swipe(swipe);
        replay.swipes.push_back(swipe);
    }
    return replay;
}

// Both levels share one set of rules, so a replay moved from one to the other differs in its level
// number alone.
server::CodeVerifier Verifier(server::VerifyLimits limits = {}) {
    return server::CodeVerifier({{1, Level()}, {2, Level()}}, limits);
}

TEST(CodeVerifier, ScoresAGameAsTheModelPlaysIt) {
    const Replay replay = Played(2, 77);
    ModelGame model(Level(), 77);
    model.Start();
    for (rules::Swipe swipe : replay.swipes) model.Swipe(swipe);

    const auto game = Verifier()(rules::EncodeReplay(replay));
    ASSERT_TRUE(game.ok()) << game.error();
    EXPECT_EQ(game->score, model.board().score);
    EXPECT_EQ(game->swipes, static_cast<int>(replay.swipes.size()));
    EXPECT_TRUE(game->ended);
    EXPECT_EQ(game->board, (server::BoardKey{server::BoardKey::Kind::Level, 2}));
    EXPECT_EQ(nlohmann::json::parse(game->finalBoard).size(), 9u);
}

TEST(CodeVerifier, RefusesWhatItCannotScore) {
    const long long day = 20820;
    Replay daily = Played(rules::DailyLevel(day, 2), rules::DailySeed(day), day);
    Replay otherLevel = daily;
    // Swaps 1 and 2, the two levels the verifier knows, so the refusal can't come from a missing
    // level.
    otherLevel.level = 3 - daily.level;
    Replay missing = Played(5, 3);
    std::string flipped = rules::EncodeReplay(Played(1, 9));
    // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to change.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';

    // The untouched daily code must pass first; otherwise the refusals below could have another
    // cause.
    ASSERT_TRUE(Verifier()(rules::EncodeReplay(daily)).ok());
    server::VerifyLimits fewSwipes;
    fewSwipes.mostSwipes = 3;
    server::VerifyLimits noTime;
    noTime.mostTime = std::chrono::milliseconds(0);
    const Replay longGame = Played(1, 5, -1, 5000);
    struct Case {
        const char* what;
        std::string code;
        server::VerifyLimits limits;
        const char* reason;
    };
    // An empty reason is found in any error text, so the flipped character only has to be refused,
    // whatever the message.
    const std::vector<Case> cases = {
        {"a flipped character", flipped, {}, ""},
        {"a level the server lacks", rules::EncodeReplay(missing), {}, "no level 5"},
        {"a daily code on another level", rules::EncodeReplay(otherLevel), {}, "daily board"},
        {"too many swipes", rules::EncodeReplay(daily), fewSwipes, "more than 3 swipes"},
        {"a replay past its time", rules::EncodeReplay(longGame), noTime, "too long"},
        {"an over-long code", std::string(9000, 'A'), {}, "longer than"},
    };
    for (const auto& c : cases) {
        const auto game = Verifier(c.limits)(c.code);
        // Stops at the first accepted code, since the next line reads an error that only a refusal
        // has.
        ASSERT_FALSE(game.ok()) << c.what;
        EXPECT_NE(game.error().find(c.reason), std::string::npos) << c.what << ": " << game.error();
    }
}

}  // namespace
}  // namespace quartet
