// Reduced motion changes the look only: the same seed and swipes give the same board and score,
// while thrown pieces fade where they were and no particle burst plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "state/CurrentGame.h"
#include "state/StoredKeys.h"

using namespace quartet;

namespace {

// Plays one fixed list of swipes with reduced motion off, then on, and compares the outcomes. Play
// fills an Outcome: board and score are read once at the end, while the three flags are gathered
// frame by frame and stay true once set. Boards and scores must agree, and motion may show only in
// the full run.
struct Outcome {
    std::vector<std::string> board;
    int score = 0;
    bool spun = false;
    bool flew = false;
    bool burst = false;
};

class ReducedMotionTest : public GameTest {
protected:
    Outcome Play(bool reduced) {
        // Both calls pass the same 9, leaving the preference as the one input that differs.
        MakeRunner(9);
        SkipTutorial();
        prefs().SetInt(keys::kReducedMotion, reduced ? 1 : 0);
        WriteLevel(1, SimpleLevel());
        StartGame();
        Outcome o;
        for (char s : std::string("RULDRULDRULD")) {
            // A drag made during a move waits for the board, so let the previous turn finish
            // first.
            runner->StepUntil([&] { return board().IsSettled() && level().board; }, 5);
            runner->StepSeconds(0.5f);
            engine::Vec2 d = s == 'R'   ? engine::Vec2{300, 0}
                             : s == 'L' ? engine::Vec2{-300, 0}
                             : s == 'U' ? engine::Vec2{0, 300}
                                        : engine::Vec2{0, -300};
            runner->Drag({540, 960}, d);
            // Speeds show only while pieces are moving, so sample after every step.
            for (int f = 0; f < 90; ++f) {
                runner->Step();
                for (engine::RigidBody* b : app().scene().FindAll<engine::RigidBody>())
                    if (!b->isKinematic) {
                        o.spun |= b->angularVelocity.Length() > 0;
                        o.flew |= b->velocity.Length() > 0;
                    }
                for (engine::ParticleSystem* p : app().scene().FindAll<engine::ParticleSystem>())
                    o.burst |= p->lastPlayTime >= 0;
            }
        }
        // The store is written once a turn is over; reading sooner could miss the last swipe's
        // result.
        runner->StepSeconds(3);
        for (Cell* c : board().cells) o.board.push_back(prefs().GetString(CellKey(c->gridPos)));
        o.score = CurrentGame::score();
        return o;
    }
};

}  // namespace

TEST_F(ReducedMotionTest, KeepsTheGameAndDropsSpinAndBursts) {
    Outcome full = Play(false), reduced = Play(true);
    ASSERT_GT(full.score, 0) << "the swipes must blast something for the comparison to mean anything";
    // Without these three, the false flags expected below could pass because nothing was ever
    // detected.
    EXPECT_TRUE(full.spun);
    EXPECT_TRUE(full.flew);
    EXPECT_TRUE(full.burst);
    EXPECT_EQ(reduced.board, full.board);
    EXPECT_EQ(reduced.score, full.score);
    EXPECT_FALSE(reduced.spun);
    EXPECT_FALSE(reduced.flew) << "thrown pieces fade where they were";
    EXPECT_FALSE(reduced.burst);
}
