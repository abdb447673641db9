// Replay codes of real games on the shipped levels, for measuring the score server: game i is
// played on level (i mod the level count) + 1 from seed i by a random bot, to its end or `swipes`.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/LevelRulesFile.h"
#include "app/ModelGame.h"
#include "game/LevelFiles.h"
#include "game/rules/ReplayCode.h"
#include "platform/Resources.h"

namespace quartet::bench {

inline std::map<int, rules::LevelRules> ShippedLevels() {
    engine::Resources resources(engine::DefaultAssetRoot());
    std::map<int, rules::LevelRules> levels;
    for (int k : LevelFiles::Find(resources).numbers)
        if (auto level = LoadLevelRules(resources, k)) levels.emplace(k, level->rules);
    return levels;
}

inline std::string PlayedCode(const std::map<int, rules::LevelRules>& levels, std::uint64_t i,
                              std::size_t swipes) {
    const int number = static_cast<int>(i % levels.size()) + 1;
    const rules::LevelRules& level = levels.at(number);
    ModelGame game(level, i);
    game.Start();
    engine::Random bot(i * 7919 + 1);
    rules::Replay replay;
    replay.level = number;
    replay.seed = i;
    replay.levelFingerprint = rules::FingerprintOf(level);
    while (!game.GameOver() && replay.swipes.size() < swipes) {
        const rules::Swipe swipe = rules::kSwipes[bot.Range(0, 4)];
        game.Swipe(swipe);
        replay.swipes.push_back(swipe);
    }
    return rules::EncodeReplay(replay);
}

inline std::vector<std::string> PlayedCodes(std::size_t count, std::size_t swipes, std::uint64_t first = 0) {
    const auto levels = ShippedLevels();
    std::vector<std::string> codes;
    for (std::uint64_t i = first; i < first + count; ++i) codes.push_back(PlayedCode(levels, i, swipes));
    return codes;
}

}  // namespace quartet::bench
