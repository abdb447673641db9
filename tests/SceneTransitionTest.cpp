// The scene transition: frozen scaled time and killed tweens from the call, the full real-time
// fade in, the load, time scale 1, the fade out and the overlay's end; the overlay survives the
// load and swallows presses while it is there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/HeadlessRunner.h"
#include "platform/Tweens.h"
#include "ui/SceneTransition.h"
#include "ui/Screens.h"

using namespace quartet;

namespace {

// A stand-in for a running game: a score count-up and a timed step on scaled time.
class Play : public engine::Component {
public:
    // Written by the count-up's setter, so its value shows how far the tween got before it was
    // stopped.
    int counted = 0;
    bool timedStepRan = false;
    void OnFirstFrame() override {
        // The count-up takes 2 s and the timed step 0.7 s, so both are still pending at the 0.5 s
        // mark where the first test starts its reload. Both lambdas capture this, so the tween
        // must not run on after the component is gone.
        engine::tweens::Int([this] { return counted; }, [this](int v) { counted = v; }, 1000, 2.0f);
        StartRoutine(TimedStep());
    }

private:
    engine::Routine TimedStep() {
        co_await engine::WaitForSeconds(0.7f);
        timedStepRan = true;
    }
};

class SceneTransitionTest : public ::testing::Test {
protected:
    // Goes up once per build of the scene: 1 after SetUp, 2 once a reload has gone through. It
    // stands before the runner because the scene builder held by the runner writes to it.
    int builds = 0;
    engine::HeadlessRunner runner{{}, [this](engine::App& app) {
                                      RegisterScreens(app);
                                      app.scenes().Register("Play", [this](engine::Scene& s) {
                                          ++builds;
                                          auto& ui = s.CreateObject("Screen");
                                          ui.AddComponent<engine::Canvas>();
                                          auto& b = s.CreateObject("Button", &ui);
                                          b.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
                                          b.AddComponent<engine::Button>().id = "b";
                                          s.CreateObject("Play").AddComponent<Play>();
                                      });
                                  }};
    // Bound to the runner's app, so it has to be declared after the runner.
    engine::App& app = runner.app();

    void SetUp() override { ASSERT_TRUE(runner.LoadScene("Play")); }
    // Needs a Play in the current scene, since front() on an empty list is undefined. Ask again
    // after a load, because the pointer belongs to the scene it was found in.
    Play* CurrentPlay() { return app.scene().FindAll<Play>().front(); }
    // Null means that no transition is on screen, which the tests use as the sign that the fade
    // out has ended.
    SceneTransition* Overlay() {
        auto all = app.scene().FindAll<SceneTransition>();
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(SceneTransitionTest, ReloadFreezesFadesInLoadsUnfreezesFadesOutAndEnds) {
    runner.StepSeconds(0.5f);
    Play* old = CurrentPlay();
    const int countedAtCall = old->counted;
    ASSERT_GT(countedAtCall, 0);
    ASSERT_LT(countedAtCall, 1000);

    // Measured on real time, as scaled time stands still during the fade in.
    const double start = app.time().realtime;
    SceneTransition::Reload(0);
    EXPECT_EQ(app.time().timeScale, 0.0f);
    // The address is kept to show after the load that this is the same object and not a fresh
    // overlay of the same name.
    engine::GameObject* veil = &Overlay()->gameObject();
    EXPECT_EQ(veil->name, "SceneTransition");
    // A scaled tween started in the frozen scene stands still.
    float standing = 0;
    // At 0.1 s this tween would finish well inside the half-second fade in if the freeze did not
    // hold it.
    engine::tweens::Float([&] { return standing; }, [&](float v) { standing = v; }, 1, 0.1f);

    double loadedAt = -1;
    float alphaAtLoad = -1;
    float highest = 0;
    // The 2 s limit ends the loop when no load ever comes, and the assertion on builds after it
    // then fails.
    while (builds == 1 && app.time().realtime - start < 2) {
        runner.Step();
        highest = std::max(highest, Overlay()->image->color.a);
        // The step may just have loaded the new scene, so old is read only while the first build
        // is still the current one.
        if (builds == 1) {
            EXPECT_EQ(old->counted, countedAtCall) << "the count-up was killed where it stood";
            EXPECT_FALSE(old->timedStepRan);
        }
    }
    ASSERT_EQ(builds, 2);
    loadedAt = app.time().realtime - start;
    alphaAtLoad = Overlay()->image->color.a;
    EXPECT_EQ(standing, 0.0f);
    EXPECT_NEAR(loadedAt, 0.5, 0.05) << "the whole fade in comes before the load";
    EXPECT_EQ(alphaAtLoad, 1.0f);
    EXPECT_EQ(&Overlay()->gameObject(), veil) << "the overlay survives the load";

    // The first step after the load brings the time scale back to 1, and the second gives the new
    // count-up scaled time in which to move.
    runner.Step();
    EXPECT_EQ(app.time().timeScale, 1.0f);
    runner.Step();
    EXPECT_GT(CurrentPlay()->counted, 0) << "the new scene runs on scaled time again";

    ASSERT_TRUE(runner.StepUntil([&] { return Overlay() == nullptr; }, 2));
    // Half a second in and half a second out add up to 1.0 s, counted from the Reload call.
    EXPECT_NEAR(app.time().realtime - start, 1.0, 0.06) << "then the whole fade out";
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneTransitionTest, TheVeilSwallowsPressesAndASecondLoadMeanwhileIsDropped) {
    runner.Step();
    ASSERT_NE(engine::PointerInput::ButtonAt(app.scene(), {540, 960}), nullptr);
    SceneTransition::Reload(0);
    // Comes while the first transition is running. If it were queued or started its own overlay,
    // the size check would find two or builds would reach 3.
    SceneTransition::Reload(0);
    EXPECT_EQ(app.scene().FindAll<SceneTransition>().size(), 1u);
    EXPECT_EQ(engine::PointerInput::ButtonAt(app.scene(), {540, 960}), nullptr);
    ASSERT_TRUE(runner.StepUntil([&] { return builds == 2 && Overlay() == nullptr; }, 3));
    // Extra time after the overlay has gone, in which a late second load would still show up in
    // builds.
    runner.StepSeconds(0.5f);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine::PointerInput::ButtonAt(app.scene(), {540, 960}), nullptr);
}

TEST_F(SceneTransitionTest, HideFadesTheTemplatesColorOutOnRealTime) {
    // With scaled time stopped, the fade can get on only if it runs on real time.
    app.time().timeScale = 0;
    SceneTransition::hide();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->image->color, (engine::Color{1, 1, 1, 1}));
    runner.StepSeconds(0.25f);
    // Halfway through the half-second fade; alpha from 0.2 to 0.8 is accepted.
    EXPECT_NEAR(Overlay()->image->color.a, 0.5f, 0.3f);
    // 0.25 s and up to 0.4 s more cover the whole 0.5 s fade out. builds stays at 1 because hide()
    // loads nothing.
    ASSERT_TRUE(runner.StepUntil([&] { return Overlay() == nullptr; }, 0.4f));
    EXPECT_EQ(builds, 1);
}

TEST(SceneTransitionWithoutTemplateTest, LoadsDirectlyAndKeepsTimeRunning) {
    int builds = 0;
    // RegisterScreens is not called here, so the app has no overlay to show. LoadScene makes the
    // first build and Reload the second, within a single step and without touching the time scale.
    engine::HeadlessRunner runner{
        {}, [&](engine::App& app) { app.scenes().Register("Play", [&](engine::Scene&) { ++builds; }); }};
    runner.LoadScene("Play");
    SceneTransition::Reload(0);
    runner.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(runner.app().time().timeScale, 1.0f);
}

}  // namespace
