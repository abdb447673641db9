// Whether a frame would look like the last one drawn: every kind of change the renderer shows
// makes the next frame drawn, and an idle board draws none.
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "platform/Physics.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"
#include "platform/sdl/SceneChanges.h"

using namespace quartet;

// The fixture asks the change detector directly, without a renderer: a true answer stands for a
// frame that would be drawn.
class SceneChangesTest : public GameTest {
protected:
    void SetUp() override {
        StartQuietBoard();
        Place(1, 1, "0,0,2,False-0,1,2,False-0,2,3,False-0,3,3,False");
        // Lets whatever the placing set in motion come to rest, so that later answers depend only
        // on what a test changes.
        runner->StepSeconds(1.0f);
    }
    // Asking also records the state as drawn. That is why a single change gives true once and then
    // false when asked again with nothing altered in between.
    bool Changed(engine::Vec2 size = {540, 960}, bool animating = false) {
        return changes.Changed(app(), size, animating);
    }
    engine::sdl::SceneChanges changes;
};

TEST_F(SceneChangesTest, AnIdleBoardDrawsOnceAndThenNothing) {
    EXPECT_TRUE(Changed()) << "nothing drawn yet";
    for (int i = 0; i < 5; ++i) {
        runner->Step();
        EXPECT_FALSE(Changed()) << "frame " << i;
    }
    // Drops the remembered state, so even an unchanged scene counts as new.
    changes.Forget();
    EXPECT_TRUE(Changed()) << "the window was uncovered";
}

TEST_F(SceneChangesTest, EveryChangeThatShowsIsDrawnOnce) {
    JelGroup& group = *cell(1, 1).jelGroup;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one scene and build on each other: the banner must be shown before
    // it can be hidden, and the group goes last because earlier cases alter its pieces.
    const Case cases[] = {
        {"the score's text", [&] { level().scoreText->text = "120"; }},
        {"a text's color",
         [&] {
             level().bestText->color = {1, 0, 0, 1};
         }},
        // The group's own object draws nothing: its pieces below it move with it.
        {"a group nudged", [&] { group.gameObject().localPosition.x += 0.01f; }},
        {"a piece's color",
         [&] {
             group.jelList[0]->mesh->material().color = {0, 1, 0, 1};
         }},
        {"a piece turned",
         [&] {
             group.jelList[1]->gameObject().SetLocalEulerAngles({0, 90, 90});
         }},
        {"a banner shown", [&] { level().comboParticleParent->GetChild(2)->SetActive(true); }},
        {"a banner hidden", [&] { level().comboParticleParent->GetChild(2)->SetActive(false); }},
        {"a group gone", [&] { group.gameObject().SetActive(false); }},
    };
    // Takes the first answer, which is true for any scene, so that the cases start from a drawn
    // state.
    EXPECT_TRUE(Changed());
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Changed()) << c.what;
        EXPECT_FALSE(Changed()) << c.what << ", once drawn";
    }
    EXPECT_TRUE(Changed({600, 960})) << "the window's size";
    EXPECT_FALSE(Changed({600, 960}));
}

TEST_F(SceneChangesTest, WhatMovesByTimeAloneKeepsEveryFrameDrawnUntilItEnds) {
    JelGroup& group = *cell(1, 1).jelGroup;
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(Changed());

    EXPECT_TRUE(Changed({540, 960}, true)) << "the renderer's wobble";
    // The last frame drawn was still in motion, so the resting picture needs one more frame before
    // drawing may stop.
    EXPECT_TRUE(Changed()) << "the frame after the wobble's last";
    EXPECT_FALSE(Changed());

    // The target is where the group already stands, so nothing moves: the tween being alive is
    // enough to ask for a frame.
    engine::tweens::LocalMove(group.gameObject(), group.gameObject().localPosition, 0.1f);
    EXPECT_TRUE(Changed()) << "a live tween";
    runner->StepSeconds(0.2f);
    EXPECT_TRUE(Changed()) << "drawn once more where it ended";
    EXPECT_FALSE(Changed());

    group.boomParticles[0]->Play();
    for (int i = 0; i < 3; ++i) {
        runner->Step();
        EXPECT_TRUE(Changed()) << "particles in the air";
    }
    // Longer than the burst lasts. The first answer then draws the picture without particles, and
    // the second finds nothing new.
    runner->StepSeconds(1.0f);
    EXPECT_TRUE(Changed());
    EXPECT_FALSE(Changed()) << "the burst is over";

    group.jelList[0]->rb->isKinematic = false;
    EXPECT_TRUE(Changed()) << "a thrown piece flies and fades";
    // No frame is stepped between the two questions, so a loose piece counts as moving by itself,
    // not through a changed position.
    EXPECT_TRUE(Changed());
}
