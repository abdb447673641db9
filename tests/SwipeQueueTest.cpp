// Swipes made while the board is busy wait their turn: played in order on the ready board, as if
// made then; at most a few wait, and one that waited too long is forgotten. The queue also feeds the
// tutorial, whose own rules then decide. Last, quick play at several paces, counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/ScriptPlayer.h"
#include "game/InputManager.h"
#include "state/CurrentGame.h"
#include "ui/FTUE.h"
#include "ui/ResultPopup.h"

using namespace quartet;

namespace {

const engine::Vec2 kCentre{540, 960};

engine::Vec2 DeltaOf(char swipe) {
    switch (swipe) {
        case 'L':
            return {-300, 0};
        case 'U':
            return {0, 300};
        case 'R':
            return {300, 0};
        default:
            return {0, -300};
    }
}

// The shipped level 1, endless: its goal's popup would stand between the presses and the board.
std::string LevelFile() {
    std::ifstream in(std::string(QUARTET_SOURCE_ASSETS) + "/Levels/Level 1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level.erase("goal");
    return level.dump();
}

class SwipeQueueTest : public GameTest {
protected:
    void StartOn(const std::string& level, std::uint64_t seed = 5) {
        MakeRunner(seed);
        SkipTutorial();
        WriteLevel(1, level);
        StartGame();
        runner->Step();
    }
    int Swipes() { return runner->audio().CountOf("swipe"); }
    // Plays until the board is ready and nothing waits.
    void Settle() {
        runner->StepUntil(
            [] {
                InputManager* input = InputManager::Instance();
                Board* b = Board::Current();
                return input && input->isActive && input->pending.empty() && b && b->IsSettled();
            },
            20);
    }
    // 50 swipes in random directions on level 1, one every `gap` seconds; the share of frames the board
    // was busy.
    double PlayAtPace(float gap, std::size_t queue, float catchUp) {
        StartOn(LevelFile(), 11);
        InputManager::Instance()->maxPending = queue;
        InputManager::Instance()->catchUpScale = catchUp;
        std::mt19937 pick(7);
        int busyFrames = 0, frames = 0;
        for (int i = 0; i < 50; ++i) {
            runner->Drag(kCentre, DeltaOf(kPaceSwipes[pick() % 4]));
            for (int f = 2; f < static_cast<int>(gap * 60 + 0.5f); ++f, ++frames) {
                busyFrames += !InputManager::Instance()->isActive;
                runner->Step();
            }
        }
        Settle();
        return static_cast<double>(busyFrames) / frames;
    }
    static constexpr const char* kPaceSwipes = "LURD";
    std::vector<std::string> StoredBoard() {
        std::vector<std::string> out;
        for (Cell* c : board().cells) out.push_back(prefs().GetString(CellKey(c->gridPos)));
        return out;
    }
};

}  // namespace

TEST_F(SwipeQueueTest, ABurstPlaysLikeTheSameSwipesEachMadeOnAReadyBoard) {
    const std::string swipes = "RULDRU";
    StartOn(SimpleLevel("5"));
    for (char s : swipes) {
        Settle();
        runner->Drag(kCentre, DeltaOf(s));
    }
    Settle();
    const std::vector<std::string> patient = StoredBoard();
    const int patientScore = CurrentGame::score();

    StartOn(SimpleLevel("5"));
    InputManager::Instance()->catchUpScale = 1;  // a board catching up would take some in time
    InputManager::Instance()->maxPending = 4;
    for (char s : swipes) runner->Drag(kCentre, DeltaOf(s));  // 2 frames each: all but the first wait
    EXPECT_GE(InputManager::Instance()->pending.size(), 4u);
    Settle();
    EXPECT_EQ(Swipes(), 5) << "the first, and four waiting; the sixth found the queue full";

    StartOn(SimpleLevel("5"));
    for (std::size_t i = 0; i < swipes.size(); ++i) {
        runner->Drag(kCentre, DeltaOf(swipes[i]));
        if (i % 2 == 1) {
            EXPECT_EQ(app().time().hurry, InputManager::Instance()->catchUpScale) << "one waits";
            Settle();  // never more than four waiting
        }
    }
    Settle();
    EXPECT_EQ(app().time().hurry, 1.0f) << "nothing waits: the game's own pace";
    EXPECT_EQ(Swipes(), 6);
    EXPECT_EQ(StoredBoard(), patient);
    EXPECT_EQ(CurrentGame::score(), patientScore);
}

TEST_F(SwipeQueueTest, ASwipeThatWaitedTooLongIsForgotten) {
    struct Case {
        float busySeconds;
        int played;
    } cases[] = {{1.5f, 1}, {2.2f, 0}};
    for (const Case& c : cases) {
        StartQuietBoard();
        runner->Step();
        Board::BoardStateChanged().Raise(BoardState::animating);  // as a long chain would
        runner->Drag(kCentre, {300, 0});
        runner->StepSeconds(c.busySeconds);
        Board::BoardStateChanged().Raise(BoardState::stable);
        runner->StepSeconds(0.1f);
        EXPECT_EQ(Swipes(), c.played) << c.busySeconds;
        MakeRunner();
    }
}

TEST_F(SwipeQueueTest, TheTutorialTakesWaitingSwipesByItsOwnRules) {
    WriteLevel(1, SimpleLevel());
    StartGame();
    runner->Step(2);
    runner->Drag(kCentre, {300, 0});   // the tutorial's move right starts
    runner->Drag(kCentre, {-300, 0});  // waits, then is ignored: not the swipe shown
    runner->Drag(kCentre, {0, 300});   // waits, then counts: up after right
    ASSERT_FALSE(InputManager::Instance()->pending.empty());
    EXPECT_EQ(app().time().hurry, 1.0f) << "the tutorial keeps its own pace";
    runner->StepSeconds(3);
    EXPECT_TRUE(FTUE::FtueDone());
    EXPECT_EQ(Swipes(), 2);
}

// Quick play on level 1, each swipe counted when it is played (its swipe sound), under three rules
// in the same run: the queue with the board catching up, the queue alone, and swipes made while busy
// dropped. Printed as the table of the closing note, with the share of the time the board was busy
// under the first rule.
TEST_F(SwipeQueueTest, QuickSwipesAtEveryPaceCount) {
    struct Rule {
        std::size_t queue;
        float catchUp;
    } const rules[] = {{InputManager().maxPending, InputManager().catchUpScale}, {4, 1}, {0, 1}};
    std::printf("gap s | queued, catching up | queued | dropped while busy | busy share, catching up\n");
    for (float gap : {0.125f, 0.15f, 0.25f, 0.35f, 0.5f}) {
        int played[3] = {0, 0, 0};
        double busy = 0;
        for (int r = 0; r < 3; ++r) {
            const double share = PlayAtPace(gap, rules[r].queue, rules[r].catchUp);
            ASSERT_FALSE(ResultPopup::IsActive()) << "the board must not fill up at " << gap;
            played[r] = Swipes();
            if (r == 0) busy = share;
        }
        std::printf("%5.2f | %19d | %6d | %18d | %.2f\n", gap, played[0], played[1], played[2], busy);
        EXPECT_GE(played[0], played[1]) << gap;
        EXPECT_GE(played[1], played[2]) << gap;
        if (gap >= 0.25f) {
            EXPECT_GE(played[0], 45) << gap;
        }
        if (gap >= 0.5f) {
            EXPECT_EQ(played[0], 50);
        }
    }
}

// Catching up changes only when things happen: the same swipes made one by one on a ready board, at
// the game's own pace, end on the same board with the same score (the board holds every random draw).
TEST_F(SwipeQueueTest, QuickPlayEndsAsTheSameSwipesMadePatiently) {
    PlayAtPace(0.25f, InputManager().maxPending, InputManager().catchUpScale);
    ASSERT_EQ(Swipes(), 50) << "every swipe played, or the two games differ in their swipes";
    const std::vector<std::string> quick = StoredBoard();
    const int quickScore = CurrentGame::score();

    StartOn(LevelFile(), 11);
    std::mt19937 pick(7);
    for (int i = 0; i < 50; ++i) {
        Settle();
        runner->Drag(kCentre, DeltaOf(kPaceSwipes[pick() % 4]));
    }
    Settle();
    EXPECT_EQ(Swipes(), 50);
    EXPECT_EQ(StoredBoard(), quick);
    EXPECT_EQ(CurrentGame::score(), quickScore);
    EXPECT_GT(quickScore, 0) << "blasts happened, so chains ran while swipes waited";
}

// Eight presses a second mid-game, a hundred of them: every one is played, and the game ends on the
// board and score of the same presses made one by one on a ready board. A press the full queue cannot
// take is answered by a nudge of the board.
TEST_F(SwipeQueueTest, AHundredPressesAtEightASecondMidGameAllCount) {
    constexpr int kBefore = 40, kBurst = 100;
    std::mt19937 pick(21);
    std::string swipes;
    for (int i = 0; i < kBefore + kBurst; ++i) swipes += kPaceSwipes[pick() % 4];
    auto patient = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            Settle();
            runner->Drag(kCentre, DeltaOf(swipes[static_cast<std::size_t>(i)]));
        }
        Settle();
    };

    StartOn(LevelFile(), 13);
    patient(0, kBefore);
    ASSERT_GE(CurrentGame::score(), 250) << "mid-game: four colors in play";
    const int before = Swipes();
    for (int i = kBefore; i < kBefore + kBurst; ++i) {
        runner->Drag(kCentre, DeltaOf(swipes[static_cast<std::size_t>(i)]));
        runner->StepSeconds(0.125f - 2.0f / 60);  // the drag took two frames
    }
    Settle();
    ASSERT_FALSE(ResultPopup::IsActive()) << "the game must go on through the burst";
    const int played = Swipes() - before;
    std::printf("presses at 0.125 s mid-game: %d of %d played, %d nudges\n", played, kBurst,
                board().nudges());
    EXPECT_EQ(played, kBurst);
    const std::vector<std::string> quick = StoredBoard();
    const int quickScore = CurrentGame::score();

    StartOn(LevelFile(), 13);
    patient(0, kBefore + kBurst);
    EXPECT_EQ(StoredBoard(), quick);
    EXPECT_EQ(CurrentGame::score(), quickScore);
}

// A press the full queue cannot take, or one on a finished board, gets a nudge of the board.
TEST_F(SwipeQueueTest, APressThatCannotBePlayedNudgesTheBoard) {
    StartOn(LevelFile());
    InputManager::Instance()->maxPending = 1;
    for (int i = 0; i < 4; ++i) runner->Drag(kCentre, DeltaOf(kPaceSwipes[i]));
    EXPECT_EQ(board().nudges(), 2) << "one played, one waiting, two refused";
    Settle();
    EXPECT_EQ(Swipes(), 2);
}
