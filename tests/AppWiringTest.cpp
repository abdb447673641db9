// Every front end makes its app through WireApp: the backend's diagnostics hear what opening its
// other services says, services it leaves out still work, and the setup it gives is the app's.
#include <gtest/gtest.h>

#include <string>

#include "platform/AppWiring.h"

namespace {

TEST(AppWiringTest, TheBackendsDiagnosticsHearTheOpeningAndWhatIsLeftOutStillWorks) {
    engine::BackendServices backend;
    auto diagnostics = std::make_unique<engine::RecordingDiagnostics>();
    engine::RecordingDiagnostics& heard = *diagnostics;
    backend.diagnostics = std::move(diagnostics);
    std::string soundsFrom;
    backend.prefs = [] {
        engine::ReportLine() << "quartet: the store says hello";
        return std::make_unique<engine::PrefStore>(std::make_unique<engine::MemoryPrefBackend>());
    };
    backend.audio = [&soundsFrom](const engine::Resources& resources) {
        soundsFrom = resources.AssetRoot();
        return std::make_unique<engine::RecordingAudio>();
    };
    bool registered = false;
    auto app = engine::WireApp(std::move(backend), {"/game/assets", "", 42, "9.9.9"},
                               [&registered](engine::App&) { registered = true; });

    EXPECT_TRUE(heard.Mentions("the store says hello"));
    EXPECT_EQ(soundsFrom, "/game/assets");
    EXPECT_TRUE(registered);
    EXPECT_EQ(app->version(), "9.9.9");
    // No analytics or haptics brought: the recording ones stand in.
    app->analytics().LevelStarted(3);
    app->haptics().Impact(engine::HapticImpact::Light);
    ASSERT_NE(dynamic_cast<engine::RecordingAnalytics*>(&app->analytics()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingAnalytics&>(app->analytics()).events.size(), 1u);
    // After the opening the app's own diagnostics are the backend's.
    engine::ReportLine() << "quartet: later";
    EXPECT_TRUE(heard.Mentions("later"));
}

TEST(AppWiringTest, TheSameSeedDrawsTheSameAndNoSeedIsDrawnFromTheClock) {
    auto draw = [](std::optional<std::uint64_t> seed) {
        auto app = engine::WireApp({}, {"", "", seed, "0.0.0"}, nullptr);
        return app->random().Range(0, 1 << 30);
    };
    EXPECT_EQ(draw(7), draw(7));
    // Two unseeded apps drawing alike 3 times in a row would mean a fixed seed.
    int alike = 0;
    for (int i = 0; i < 3; ++i) alike += draw(std::nullopt) == draw(std::nullopt);
    EXPECT_LT(alike, 3);
}

}  // namespace
