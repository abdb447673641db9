// The difficulty in force at a score: which entry of a level's "difficultyLevels" applies, and
// the values it takes from other entries when it leaves keys out.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "game/rules/Difficulty.h"

namespace quartet {

// The entry with the largest truncated "scoreThreshold" (the later one on ties) among those that
// have a numeric "scoreThreshold" and, when `key` is not empty, also `key`. Nothing when none has.
std::optional<std::size_t> HighestEntryWith(const nlohmann::json& entries, std::string_view key);

// The entry chosen at `score`: the highest with a threshold at or below the score, or, when the
// score is below every threshold, the highest of all. Nothing when no entry has a threshold.
std::optional<std::size_t> ChooseEntry(const nlohmann::json& entries, int score);

// Where the entry at `chosen` takes `key` from: itself when it has the key, otherwise the highest
// entry that has both a threshold and the key, whatever its threshold is relative to the score.
std::optional<std::size_t> SourceOf(const nlohmann::json& entries, std::size_t chosen, std::string_view key);

// The difficulty of `level` at `score`, or nothing when the level has no usable
// "difficultyLevels" (not an array, no thresholds, a key nobody provides, a value of the wrong
// type). Ranges are not checked here; ParseAndValidateLevel does that.
std::optional<Difficulty> ChooseDifficulty(const nlohmann::json& level, int score);

}  // namespace quartet
