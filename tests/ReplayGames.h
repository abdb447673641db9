// Games played on the model to make replay codes from, for the tests of codes and of watching them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/LevelRulesFile.h"
#include "app/ModelGame.h"
#include "game/RulesOfLevel.h"
#include "game/rules/ReplayCode.h"
#include "platform/HeadlessRunner.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "state/StoredKeys.h"

namespace quartet {

// A 3x3 level of single-color quarters in nine colors: a game lasts a few dozen swipes.
inline constexpr const char* kShortLevel =
    R"({"boardSize": 3, "difficultyLevels": [{"scoreThreshold": 0, "colorCount": 9, "shapeTypes": [1, 2], )"
    R"("shapePercents": [50, 50]}]})";

inline rules::LevelRules RulesOf(const char* levelFile) {
    return *rules::RulesOfLevel(nlohmann::json::parse(levelFile));
}

// A store in `dataDir` whose tutorial is done, so `quartet script` on it starts on level 1's game.
inline void StoreWithTheTutorialDone(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::HeadlessOptions options;
    options.dataDir = dataDir.string();
    engine::HeadlessRunner runner(options, [](engine::App&) {});
    runner.app().prefs().SetInt(keys::kFtueDone, 1);
    runner.Quit();
}

// A shipped level's rules, as its file reads.
inline rules::LevelRules ShippedRules(int level) {
    return LoadLevelRules(engine::Resources(engine::DefaultAssetRoot(), ""), level)->rules;
}

// Plays random swipes on the model until the game ends (or `most` swipes) and gives its code.
inline rules::Replay PlayOnModel(const rules::LevelRules& level, int levelNumber, std::uint64_t seed,
                                 std::size_t most = 5000) {
    ModelGame game(level, seed);
    game.Start();
    engine::Random bot(seed * 31 + 7);
    rules::Replay replay;
    replay.level = levelNumber;
    replay.seed = seed;
    replay.levelFingerprint = rules::FingerprintOf(level);
    while (!game.GameOver() && replay.swipes.size() < most) {
        rules::Swipe s = rules::kSwipes[bot.Range(0, 4)];
        game.Swipe(s);
        replay.swipes.push_back(s);
    }
    return replay;
}

}  // namespace quartet
