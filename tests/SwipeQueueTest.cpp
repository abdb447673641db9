// Swipes made while the board is busy wait their turn: played in order on the ready board, as if
// made then; at most a few wait, and one that waited too long is forgotten. The queue also feeds the
// tutorial, whose own rules then decide. Last, quick play at several paces, counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

std::string LevelFile() {
    std::ifstream in(std::string(QUARTET_SOURCE_ASSETS) + "/Levels/Level 1.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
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
    for (char s : swipes) runner->Drag(kCentre, DeltaOf(s));  // 2 frames each: all but the first wait
    EXPECT_GE(InputManager::Instance()->pending.size(), 4u);
    Settle();
    EXPECT_EQ(Swipes(), 5) << "the first, and four waiting; the sixth found the queue full";

    StartOn(SimpleLevel("5"));
    for (std::size_t i = 0; i < swipes.size(); ++i) {
        runner->Drag(kCentre, DeltaOf(swipes[i]));
        if (i % 2 == 1) Settle();  // never more than four waiting
    }
    Settle();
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
    runner->StepSeconds(3);
    EXPECT_TRUE(FTUE::FtueDone());
    EXPECT_EQ(Swipes(), 2);
}

// Quick play on level 1: 50 swipes in random directions at a fixed gap, each counted when it is
// played (its swipe sound), with the queue and without it (swipes made while busy dropped). Printed
// as the table of the closing note, with the share of the time the board was busy.
TEST_F(SwipeQueueTest, QuickSwipesAtEveryPaceCount) {
    std::printf("gap s | played, queued | played, dropped while busy | busy share, queued\n");
    for (float gap : {0.15f, 0.25f, 0.35f, 0.5f}) {
        int played[2] = {0, 0};
        double busy = 0;
        for (std::size_t queue : {4u, 0u}) {
            StartOn(LevelFile(), 11);
            InputManager::Instance()->maxPending = queue;
            std::mt19937 pick(7);
            int busyFrames = 0, frames = 0;
            for (int i = 0; i < 50; ++i) {
                runner->Drag(kCentre, DeltaOf("LURD"[pick() % 4]));
                for (int f = 2; f < static_cast<int>(gap * 60 + 0.5f); ++f, ++frames) {
                    busyFrames += !InputManager::Instance()->isActive;
                    runner->Step();
                }
            }
            Settle();
            ASSERT_FALSE(ResultPopup::IsActive()) << "the board must not fill up at " << gap;
            played[queue == 0] = Swipes();
            if (queue) busy = static_cast<double>(busyFrames) / frames;
        }
        std::printf("%5.2f | %14d | %26d | %.2f\n", gap, played[0], played[1], busy);
        EXPECT_GE(played[0], played[1]) << gap;
        if (gap >= 0.5f) {
            EXPECT_EQ(played[0], 50);
        }
    }
}
