// The puzzle played end to end through the headless player: a small board written through the
// store, swipes, and the resulting stored board, score, sounds, vibrations and popup. New groups
// spawn in color 1 only, which the boards here never use, so spawns never match.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "StoredGroups.h"
#include "app/ScriptPlayer.h"
#include "game/InputManager.h"
#include "state/CurrentGame.h"
#include "state/GameRecord.h"
#include "state/StoredKeys.h"
#include "ui/ResultPopup.h"

using namespace quartet;

namespace {

std::string SpawnOnlyColorOne(int n) {
    return "{\"boardSize\": " + engine::FormatInt(n) +
           ", \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 1, \"shapeTypes\": [1], "
           "\"shapePercents\": [100]}]}";
}

ScriptStep Step(const std::string& text) { return *ParseScriptStep(text); }

}  // namespace

class PuzzleFlowTest : public GameTest {
protected:
    std::unique_ptr<ScriptPlayer> player;

    void Play(const std::map<std::string, std::string>& stored, int n = 4) {
        SkipTutorial();
        WriteLevel(1, SpawnOnlyColorOne(n));
        for (auto& [key, value] : stored) prefs().SetString(key, value);
        player = std::make_unique<ScriptPlayer>(*runner);
        player->Start();
    }
    void Run(const std::string& step, int index = 0) { player->Run(Step(step), index); }
    void Settle() { player->Settle(); }
    // What the store holds for cell (x, y): the board of the last turn that is over.
    std::string Stored(int x, int y) {
        return prefs().GetString(engine::FormatInt(x) + "," + engine::FormatInt(y));
    }
    int Sound(const char* clip) { return runner->audio().CountOf(clip); }
    // The color in each quarter 0 to 3 (0 where none is).
    std::vector<int> QuarterColors(int x, int y) {
        std::vector<int> colors(4, 0);
        for (Jel* j : pieces(x, y)) colors[static_cast<std::size_t>(j->rotationIndex & 3)] = j->colorIndex;
        return colors;
    }
};

TEST(SwipeDirectionTest, ThresholdAndTies) {
    using D = InputManager::Direction;
    constexpr std::optional<D> None;
    struct Case {
        engine::Vec2 delta;
        std::optional<D> expected;
    } cases[] = {
        {{100, 0}, None},        {{101, 0}, D::Right},   {{-101, 0}, D::Left},    {{0, 101}, D::Up},
        {{0, -101}, D::Down},    {{150, -150}, D::Down}, {{150, -149}, D::Right}, {{-150, 150}, D::Up},
        {{70.8f, 70.8f}, D::Up}, {{70, 70}, None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputManager::DirectionOf(c.delta, 100), c.expected) << c.delta.x << "," << c.delta.y;
}

TEST_F(PuzzleFlowTest, GroupsPackTowardTheEdgeInOrderAndASpawnFollowsEverySwipe) {
    Play({{"1,0", Block(2)}, {"3,0", Block(3)}});
    Run("R");
    Settle();
    EXPECT_EQ(Stored(2, 0), Block(2));
    EXPECT_EQ(Stored(3, 0), Block(3));
    EXPECT_EQ(OccupiedCells(), 3);  // the two, and one new group
    EXPECT_EQ(Sound("swipe"), 1);
    EXPECT_EQ(runner->haptics().felt[0], 1);  // only the group that moved lands with a light impact

    Run("L");
    Settle();
    // The row packs to the left edge in its order; the new group went anywhere.
    std::vector<std::string> row;
    for (int x = 0; x < 4; ++x) row.push_back(Stored(x, 0));
    auto b2 = std::find(row.begin(), row.end(), Block(2)), b3 = std::find(row.begin(), row.end(), Block(3));
    ASSERT_TRUE(b2 != row.end() && b3 != row.end());
    EXPECT_LT(b2, b3);
    EXPECT_TRUE(std::is_partitioned(row.begin(), row.end(), [](const std::string& s) { return !s.empty(); }));
    EXPECT_EQ(OccupiedCells(), 4);
}

TEST_F(PuzzleFlowTest, ASwipeThatMovesNothingStillSpawnsAndChecks) {
    Play({{"0,0", Block(2)}});
    Run("L");
    Settle();
    EXPECT_EQ(Stored(0, 0), Block(2));
    EXPECT_EQ(OccupiedCells(), 2);
    EXPECT_EQ(runner->haptics().felt[0], 0);
}

TEST_F(PuzzleFlowTest, DragsOfAtMostTheThresholdAreDroppedAndDragsDuringAMoveWait) {
    Play({{"0,0", Block(2)}});
    Run("drag:100,0");
    Settle();
    EXPECT_EQ(OccupiedCells(), 1);
    EXPECT_EQ(Sound("swipe"), 0);
    Run("drag:101,0");
    Run("drag:0,300");  // while the first move runs: no sound yet, it waits for the board
    EXPECT_EQ(Sound("swipe"), 1);
    Settle();
    runner->StepSeconds(0.1f);
    Settle();
    EXPECT_EQ(Sound("swipe"), 2);
    EXPECT_EQ(OccupiedCells(), 3);
    int column3 = 0;
    for (int y = 0; y < 4; ++y) column3 += Stored(3, y) == Block(2);
    EXPECT_EQ(column3, 1) << "moved right, then up its column";
}

TEST_F(PuzzleFlowTest, ChainsOfKBlastsScoreTenTimesKTimesKPlusOne) {
    // Three separate pairs of halves: each pair matches on its own, smallest id first, one per pass.
    Play({{"0,0", Halves(2, 5)},
          {"1,0", Halves(6, 2)},
          {"0,2", Halves(3, 5)},
          {"1,2", Halves(6, 3)},
          {"3,0", Block(4)},
          {"3,1", Block(4)}});
    Settle();
    EXPECT_EQ(CurrentGame::score(), 10 * 3 * 4);
    EXPECT_EQ(board().currentCombo, 0);
    EXPECT_EQ(Sound("match"), 6);  // once per blasting group
    EXPECT_EQ(runner->haptics().felt[1], 6);
    // The halves filled their cells; the whole blocks left theirs.
    EXPECT_EQ(QuarterColors(0, 0), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(QuarterColors(1, 2), (std::vector<int>{6, 6, 6, 6}));
    EXPECT_EQ(Stored(3, 0), "");
}

// A kill at any frame of a chain leaves a board and a score that belong together: those of before
// the turn or after all of it. Started again from what was stored at that frame, the game comes to
// the same board and score: the whole chain plays again, or is over.
TEST_F(PuzzleFlowTest, AKillAtAnyFrameOfAChainStoresABoardAndScoreThatBelongTogether) {
    const std::map<std::string, std::string> chain = {{"0,0", Halves(2, 5)}, {"1,0", Halves(6, 2)},
                                                      {"0,2", Halves(3, 5)}, {"1,2", Halves(6, 3)},
                                                      {"3,0", Block(4)},     {"3,1", Block(4)}};
    Play(chain);
    std::vector<std::map<std::string, engine::PrefValue>> frames;
    while (!player->BoardReady() && frames.size() < 600) {
        frames.push_back(prefs().All());
        runner->Step();
    }
    ASSERT_EQ(CurrentGame::score(), 120);
    const std::map<std::string, engine::PrefValue> finished = prefs().All();
    auto cellsOf = [](const std::map<std::string, engine::PrefValue>& stored) {
        std::map<std::string, engine::PrefValue> cells;
        for (const auto& [key, value] : stored)
            if (key.find(',') != std::string::npos) cells.emplace(key, value);
        return cells;
    };

    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        MakeRunner();
        for (const auto& [key, value] : frames[frame]) {
            if (const auto* i = std::get_if<std::int64_t>(&value))
                prefs().SetInt(key, static_cast<int>(*i));
            else
                prefs().SetString(key, std::get<std::string>(value));
        }
        // Blasts of 20, 40 and 60: the store holds none of them or all.
        const std::map<int, int> finalScoreAfterKillAt = {{0, 120}, {120, 120}};
        const int stored = CurrentGame::score();
        ASSERT_TRUE(finalScoreAfterKillAt.count(stored)) << "frame " << frame << " stored score " << stored;
        player = std::make_unique<ScriptPlayer>(*runner);
        player->Start();
        player->Settle();
        EXPECT_EQ(CurrentGame::score(), finalScoreAfterKillAt.at(stored)) << "killed at frame " << frame;
        EXPECT_EQ(cellsOf(prefs().All()), cellsOf(finished)) << "killed at frame " << frame;
    }
}

TEST_F(PuzzleFlowTest, AFullBoardWithoutAMatchEndsTheGameOneSecondLaterWithOnePopup) {
    // A 2 x 2 board, three cells full of distinct colors; the swipe's spawn fills the last one.
    Play({{"0,0", Block(2)}, {"1,0", Block(3)}, {"0,1", Block(4)}}, 2);
    Run("L");
    runner->StepUntil([&] { return board().IsSettled() && OccupiedCells() == 4; }, 2);
    EXPECT_FALSE(ResultPopup::IsActive());
    EXPECT_TRUE(board().Ended());
    // A swipe in that second, or after the popup is closed, is no move at all: no sound, and the
    // popup, once closed, stays closed (the banner says what to do).
    runner->Step(6);
    Run("drag:0,-300");
    runner->StepSeconds(0.5f);
    EXPECT_FALSE(ResultPopup::IsActive());
    runner->StepSeconds(0.6f);
    EXPECT_TRUE(ResultPopup::IsActive());
    runner->StepSeconds(1.5f);
    EXPECT_EQ(app().scene().FindAll<ResultPopup>().size(), 1u);
    EXPECT_EQ(Sound("fail"), 1);
    EXPECT_FALSE(CurrentGame::NewHighScore());
    Run("tap:close");
    runner->StepSeconds(0.5f);
    for (const char* swipe : {"drag:0,-300", "drag:300,0"}) Run(swipe);
    runner->StepSeconds(3);
    EXPECT_FALSE(ResultPopup::IsActive()) << "closed for good";
    EXPECT_EQ(Sound("fail"), 1);
    EXPECT_EQ(Sound("swipe"), 1) << "only the swipe that filled the board";
    EXPECT_TRUE(level().gameOverBanner->activeSelf());
}

TEST_F(PuzzleFlowTest, ARestoredFullBoardWithoutAMatchEndsTheGameAfterTheStart) {
    Play({{"0,0", Block(2)}, {"1,0", Block(3)}, {"0,1", Block(4)}, {"1,1", Block(5)}}, 2);
    runner->StepSeconds(0.9f);
    EXPECT_FALSE(ResultPopup::IsActive());
    runner->StepSeconds(0.2f);
    EXPECT_TRUE(ResultPopup::IsActive());
    Run("L", 0);  // the board stays animating: the swipe waits and is ignored
    EXPECT_EQ(
        player->Report()["ignored"],
        nlohmann::json::parse(R"([{"step": 0, "reason": "the game is over: the board was never ready"}])"));
    EXPECT_TRUE(player->Report()["gameOver"]);
}

TEST_F(PuzzleFlowTest, TheReportShowsTheStoredBoardScoresAndTexts) {
    prefs().SetInt(keys::kMoney, 1250);
    Play({{"0,0", Block(2)}});
    Run("U");
    Settle();
    player->Quit();
    nlohmann::json r = player->Report();
    EXPECT_EQ(r["level"], 1);
    EXPECT_EQ(r["boardSize"], 4);
    EXPECT_EQ(r["board"].size(), 16u);
    EXPECT_EQ(r["board"][12], Block(2));  // (0, 3) in board order
    EXPECT_EQ(r["state"], "stable");
    EXPECT_EQ(r["texts"]["money"], "1.3K");
    EXPECT_EQ(r["sounds"]["Swipe"], 1);
    EXPECT_EQ(r["analytics"][0]["event"], "level_started");
    EXPECT_EQ(r["popup"], nullptr);
}

// The coins are banked when the game ends, once: a second start on the full board (a relaunch), its
// second popup and the restart pay nothing more; ↻ on the ended game starts again without asking.
TEST_F(PuzzleFlowTest, TheEndBanksTheCoinsOnceAndRestartingAFinishedGameDoesNotAsk) {
    prefs().SetInt(keys::kMoney, 7);
    prefs().SetInt(keys::kScore, 450);
    prefs().SetInt(keys::kBestScore, 900);
    Play({{"0,0", Block(2)}, {"1,0", Block(3)}, {"0,1", Block(4)}}, 2);
    Run("L");
    runner->StepUntil([&] { return board().Ended(); }, 2);
    EXPECT_EQ(CurrentGame::money(), 11) << "banked at the end, before the popup";
    EXPECT_FALSE(ResultPopup::IsActive());
    runner->StepSeconds(1.5f);
    ASSERT_TRUE(ResultPopup::IsActive());
    nlohmann::json popup = player->Report()["popup"];
    EXPECT_EQ(popup["earned"], "+4");
    EXPECT_EQ(popup["moves"], "1");
    EXPECT_EQ(popup["close"], "450 SHORT OF YOUR BEST (50%)");

    // As a relaunch does: a fresh run, and the full board ends again.
    ResultPopup::SetIsActive(false);
    ASSERT_TRUE(runner->LoadScene("Game"));
    runner->StepSeconds(1.5f);
    ASSERT_TRUE(ResultPopup::IsActive());
    EXPECT_EQ(CurrentGame::money(), 11);
    Run("tap:close");
    runner->StepSeconds(0.5f);
    Run("tap:restart-game");
    EXPECT_EQ(player->Report()["question"], nullptr) << "nothing is given up: no question";
    EXPECT_EQ(CurrentGame::money(), 11);
    EXPECT_EQ(CurrentGame::score(), 0);
    EXPECT_EQ(GameRecord::moves(), 0);
    EXPECT_EQ(OccupiedCells(), 1) << "a new game";
    EXPECT_EQ(runner->analytics().events.back().event, "level_started");
}

// A level with a goal: the turn whose chain reaches it ends with LEVEL COMPLETE and the stars
// earned, once per game; the stars are kept best ever and go on rising in the same game.
TEST_F(PuzzleFlowTest, TheTurnThatReachesTheGoalEndsWithLevelCompleteOnce) {
    SkipTutorial();
    WriteLevel(
        1,
        "{\"boardSize\": 4, \"goal\": {\"score\": 20, \"stars\": [20, 60, 130]}, \"difficultyLevels\": "
        "[{\"scoreThreshold\": 0, \"colorCount\": 1, \"shapeTypes\": [1], \"shapePercents\": [100]}]}");
    // Three pairs matching one after the other: 20, then 60, then 120 in one turn.
    for (auto [key, value] : std::map<std::string, std::string>{{"0,0", Halves(2, 5)},
                                                                {"1,0", Halves(6, 2)},
                                                                {"0,2", Halves(3, 5)},
                                                                {"1,2", Halves(6, 3)},
                                                                {"3,0", Block(4)},
                                                                {"3,1", Block(4)}})
        prefs().SetString(key, value);
    player = std::make_unique<ScriptPlayer>(*runner);
    player->Start();
    runner->StepUntil([&] { return board().currentCombo >= 2; }, 3);
    EXPECT_FALSE(ResultPopup::IsActive()) << "the turn is not over while the chain runs";
    EXPECT_EQ(CurrentGame::score(), 0) << "the score is stored with the board once the turn is over";
    Settle();
    ASSERT_TRUE(ResultPopup::IsActive());
    nlohmann::json popup = player->Report()["popup"];
    EXPECT_EQ(popup["variant"], "success");
    EXPECT_EQ(popup["title"], "LEVEL COMPLETE");
    EXPECT_EQ(popup["stars"], 2);
    EXPECT_EQ(popup["goal"], "SCORE 120  \u00b7  NEXT STAR AT 130");
    EXPECT_EQ(Sound("complete"), 1);
    EXPECT_EQ(GameRecord::stars(), 2);

    Run("restart");  // KEEP PLAYING
    runner->StepSeconds(0.5f);
    EXPECT_FALSE(ResultPopup::IsActive());
    EXPECT_EQ(runner->analytics().events.back().event, "level_completed");
    EXPECT_EQ(CurrentGame::score(), 120) << "the same board plays on";
    for (const char* swipe : {"L", "R", "L", "R"}) Run(swipe);
    Settle();
    EXPECT_EQ(Sound("complete"), 1) << "once per game";
    prefs().SetInt(keys::kScore, 140);
    Run("U");
    Settle();
    EXPECT_EQ(GameRecord::stars(), 3) << "the third star later in the same game";
    EXPECT_FALSE(ResultPopup::IsActive());
}
