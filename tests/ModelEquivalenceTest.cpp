// The rules' model is the game: the same seed, level and stored board played by the model and by
// the animated game screen (both through the game driver) give the same board after every swipe,
// the same score, combo and match ids, and the same game-over moment, then the same new game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "TempDir.h"
#include "app/AnimatedGame.h"
#include "app/GameScene.h"
#include "app/ModelGame.h"
#include "game/CellRecord.h"
#include "game/GridPos.h"
#include "game/RulesOfLevel.h"
#include "platform/Format.h"
#include "platform/HeadlessRunner.h"
#include "platform/Resources.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

std::string Describe(const std::optional<rules::Group>& cell) {
    if (!cell) return "empty";
    std::ostringstream out;
    out << "[";
    for (const rules::Piece& p : cell->pieces)
        out << " " << p.size << "," << p.rotation << "," << p.color << "," << p.reverse << " id " << p.matchId
            << ";";
    out << " ]";
    return out.str();
}

// Empty when the two boards agree; otherwise the first difference.
std::string Difference(const rules::BoardModel& game, const rules::BoardModel& model) {
    if (game.size != model.size)
        return "board size " + std::to_string(game.size) + " vs " + std::to_string(model.size);
    for (std::size_t i = 0; i < game.cells.size() && i < model.cells.size(); ++i)
        if (game.cells[i] != model.cells[i])
            return "cell " + std::to_string(i % game.size) + "," + std::to_string(i / game.size) + ": game " +
                   Describe(game.cells[i]) + ", model " + Describe(model.cells[i]);
    if (game.score != model.score)
        return "score " + std::to_string(game.score) + " vs " + std::to_string(model.score);
    if (game.combo != model.combo)
        return "combo " + std::to_string(game.combo) + " vs " + std::to_string(model.combo);
    if (game.matchIdCounter != model.matchIdCounter)
        return "match ids handed out " + std::to_string(game.matchIdCounter) + " vs " +
               std::to_string(model.matchIdCounter);
    if (game.gameOver != model.gameOver)
        return std::string("game over: game ") + (game.gameOver ? "yes" : "no");
    if (game.difficulty.colorCount != model.difficulty.colorCount) return "colors in play differ";
    return "";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A level of every shape on an n x n board whose colors grow with the score, so that long chains,
// difficulty changes and game overs all come up in a few dozen swipes.
std::string LevelOfSize(int n) {
    return "{\"boardSize\": " + std::to_string(n) +
           ", \"difficultyLevels\": ["
           "{\"scoreThreshold\": 0, \"colorCount\": 4, \"shapeTypes\": [1, 2, 3, 4], \"shapePercents\": [40, "
           "20, 20, 20]},"
           "{\"scoreThreshold\": 150, \"colorCount\": 5, \"shapeTypes\": [2, 3, 4], \"shapePercents\": [30, "
           "30, 40]},"
           "{\"scoreThreshold\": 400, \"colorCount\": 9}]}";
}

struct Case {
    std::string name;
    std::string level;  // the text of the level file
};

// Random stored cells: groups of any records the store can hold (sizes, reversed sticks, colors
// to draw), on boards from empty to full.
std::vector<std::vector<CellRecord>> RandomStoredCells(int n, std::mt19937& gen) {
    const double emptyShare[] = {0.0, 0.3, 0.6, 1.0};
    double empty = emptyShare[gen() % 4];
    std::vector<std::vector<CellRecord>> cells(static_cast<std::size_t>(n * n));
    for (auto& cell : cells) {
        if (std::uniform_real_distribution<double>(0, 1)(gen) < empty) continue;
        int records = 1 + static_cast<int>(gen() % 5);
        if (gen() % 2) records = 4;  // most groups hold one piece per quarter
        for (int r = 0; r < records; ++r) {
            int size = gen() % 6 == 0 ? static_cast<int>(gen() % 3) : 0;
            int rotation = records == 4 ? r : static_cast<int>(gen() % 4);
            int color = gen() % 10 == 0 ? -1 : 1 + static_cast<int>(gen() % 7);
            cell.push_back({size, rotation, color, gen() % 3 == 0});
        }
    }
    return cells;
}

class ModelEquivalence : public ::testing::TestWithParam<Case> {
protected:
    // Plays `swipes` random swipes on both games from the same start; restarts both after a game over.
    void Play(std::uint64_t seed, int swipes, const std::vector<std::vector<CellRecord>>& stored, int score) {
        TempDir dir;
        dir.Write("Levels/Level 1.json", GetParam().level);
        engine::HeadlessOptions options;
        options.levelsDir = dir / "Levels";
        options.seed = seed;
        engine::HeadlessRunner runner(options, RegisterQuartet);
        runner.app().prefs().SetInt(keys::kFtueDone, 1);
        runner.app().prefs().SetInt(keys::kScore, score);
        const int n = static_cast<int>(std::sqrt(static_cast<double>(stored.size())));
        for (std::size_t i = 0; i < stored.size(); ++i)
            runner.app().prefs().SetString(CellKey({static_cast<int>(i) % n, static_cast<int>(i) / n}),
                                           FormatCellValue(stored[i]));
        AnimatedGame game(runner);

        std::optional<rules::LevelRules> level = rules::RulesOfLevel(nlohmann::json::parse(GetParam().level));
        ASSERT_TRUE(level);
        // The model reads what the game reads back from the store.
        std::vector<std::vector<CellRecord>> read;
        for (const auto& cell : stored) read.push_back(ParseCellValue(FormatCellValue(cell)).records);
        ModelGame model(*level, seed, read, score);

        ASSERT_TRUE(game.Start()) << "seed " << seed;
        model.Start();
        std::string diff = Difference(game.Board(), model.Board());
        ASSERT_EQ(diff, "") << "seed " << seed << " at the start";

        std::mt19937 moves(static_cast<unsigned>(seed));
        int restarts = 0;
        for (int i = 0; i < swipes; ++i) {
            if (model.GameOver()) {
                if (restarts++ == 3) return;
                ASSERT_TRUE(game.Restart()) << "seed " << seed << " swipe " << i;
                model.Restart();
            } else {
                rules::Swipe swipe = rules::kSwipes[moves() % 4];
                ASSERT_TRUE(game.Swipe(swipe)) << "seed " << seed << " swipe " << i;
                model.Swipe(swipe);
            }
            diff = Difference(game.Board(), model.Board());
            ASSERT_EQ(diff, "") << "seed " << seed << " after swipe " << i;
        }
    }
};

TEST_P(ModelEquivalence, RandomSwipesFromAFreshBoard) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) Play(seed, 150, {}, 0);
}

TEST_P(ModelEquivalence, RandomSwipesFromRandomStoredCells) {
    int n = nlohmann::json::parse(GetParam().level)["boardSize"].get<int>();
    for (std::uint64_t seed = 11; seed <= 20; ++seed) {
        std::mt19937 gen(static_cast<unsigned>(seed * 7919));
        Play(seed, 40, RandomStoredCells(n, gen), static_cast<int>(gen() % 600));
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int k = 1; k <= 12; ++k)
        cases.push_back(
            {"Shipped" + std::to_string(k), ReadFile(std::filesystem::path(engine::DefaultAssetRoot()) /
                                                     "Levels" / ("Level " + std::to_string(k) + ".json"))});
    for (int n = 1; n <= 12; ++n) cases.push_back({"Size" + std::to_string(n), LevelOfSize(n)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, ModelEquivalence, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace quartet
