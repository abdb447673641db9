// The game screen shows the rules' model: after random swipes, from fresh and from randomly stored
// boards and across restarts, the board's cells, the score, the match ids handed out and the end
// of the game are exactly those of the board's own model at every rest between swipes.
#include <gtest/gtest.h>

#include <random>

#include "SceneShows.h"
#include "TempDir.h"
#include "app/AnimatedGame.h"
#include "app/GameScene.h"
#include "game/CellRecord.h"
#include "game/GridPos.h"
#include "platform/HeadlessRunner.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

namespace quartet {
namespace {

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

// Random stored cells: groups of any records the store can hold (sizes, reversed sticks, colors
// to draw), on boards from empty to full.
void StoreRandomCells(engine::PrefStore& prefs, int n, std::mt19937& gen) {
    const double emptyShare[] = {0.0, 0.3, 0.6};
    const double empty = emptyShare[gen() % 3];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (std::uniform_real_distribution<double>(0, 1)(gen) < empty) continue;
            std::vector<CellRecord> cell;
            const int records = gen() % 2 ? 4 : 1 + static_cast<int>(gen() % 5);
            for (int r = 0; r < records; ++r) {
                const int size = gen() % 6 == 0 ? static_cast<int>(gen() % 3) : 0;
                const int rotation = records == 4 ? r : static_cast<int>(gen() % 4);
                const int color = gen() % 10 == 0 ? -1 : 1 + static_cast<int>(gen() % 7);
                cell.push_back({size, rotation, color, gen() % 3 == 0});
            }
            prefs.SetString(CellKey({x, y}), FormatCellValue(cell));
        }
    prefs.SetInt(keys::kScore, static_cast<int>(gen() % 600));
}

struct Case {
    int size;
    bool stored;  // starts from random stored cells instead of an empty board
    std::uint64_t seed;
};

TEST(SceneShowsModel, AtEveryRestOfRandomPlay) {
    const Case cases[] = {{1, false, 1}, {2, false, 2}, {3, true, 3}, {4, false, 4},
                          {5, true, 5},  {7, false, 6}, {8, true, 7}, {12, true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "x" + std::to_string(c.size) + (c.stored ? ", stored" : "") +
                     ", seed " + std::to_string(c.seed));
        TempDir dir;
        dir.Write("Levels/Level 1.json", LevelOfSize(c.size));
        engine::HeadlessOptions options;
        options.levelsDir = dir / "Levels";
        options.seed = c.seed;
        engine::HeadlessRunner runner(options, RegisterQuartet);
        runner.app().prefs().SetInt(keys::kFtueDone, 1);
        std::mt19937 gen(static_cast<unsigned>(c.seed));
        if (c.stored) StoreRandomCells(runner.app().prefs(), c.size, gen);
        AnimatedGame game(runner);
        ASSERT_TRUE(game.Start());

        int restarts = 0;
        for (int swipe = 0; swipe < 60 && restarts <= 2; ++swipe) {
            const Board* board = Board::Current();
            ASSERT_NE(board, nullptr);
            const rules::BoardModel& model = board->Model();
            ASSERT_EQ(SceneDifference(*board, model), "") << "after swipe " << swipe;
            ASSERT_EQ(CurrentGame::score(), model.score) << "after swipe " << swipe;
            ASSERT_EQ(Board::MatchIdsHandedOut(), model.matchIdCounter) << "after swipe " << swipe;
            ASSERT_EQ(game.GameOver(), model.gameOver) << "after swipe " << swipe;
            if (model.gameOver) {
                ++restarts;
                ASSERT_TRUE(game.Restart()) << "after swipe " << swipe;
            } else {
                ASSERT_TRUE(game.Swipe(rules::kSwipes[gen() % 4])) << "swipe " << swipe;
            }
        }
    }
}

}  // namespace
}  // namespace quartet
