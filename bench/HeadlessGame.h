// A headless game screen for the benchmarks: level files in a folder of its own, an in-memory
// store, and the game driver, so a benchmark can tell when a swipe has resolved.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/AnimatedGame.h"
#include "app/GameScene.h"
#include "game/Board.h"
#include "game/BoardState.h"
#include "platform/HeadlessRunner.h"
#include "platform/ScratchFolder.h"
#include "state/StoredKeys.h"

namespace quartet::bench {

class HeadlessGame {
public:
    // levelFile: the text of "Level 1.json" in a folder of its own; "" plays the shipped levels.
    HeadlessGame(const std::string& levelFile, std::uint64_t seed) {
        engine::HeadlessOptions options;
        options.seed = seed;
        if (!levelFile.empty()) {
            const std::filesystem::path& dir = folder_.emplace("quartet-bench").Path();
            if (!dir.empty()) {
                std::filesystem::create_directories(dir / "Levels");
                std::ofstream(dir / "Levels" / "Level 1.json") << levelFile;
                options.levelsDir = (dir / "Levels").string();
            }
        }
        runner_ = std::make_unique<engine::HeadlessRunner>(options, RegisterQuartet);
        runner_->app().MakeCurrent();
        // Played with the tutorial done, so swipes reach the board.
        runner_->app().prefs().SetInt(quartet::keys::kFtueDone, 1);
        game_.emplace(*runner_);
    }
    // The game closes its files before its folder goes.
    ~HeadlessGame() {
        game_.reset();
        runner_.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::HeadlessRunner& runner() { return *runner_; }
    engine::App& app() { return runner_->app(); }

    // Loads the game scene (from what the store holds) and runs until its board is ready.
    bool Start() { return game_->Start() && game_->Ready(); }
    // Ready for a swipe, as the game driver defines it.
    bool Ready() const { return game_->Ready(); }
    bool WaitReady(float maxSeconds = 30) {
        return runner_->StepUntil([this] { return Ready(); }, maxSeconds);
    }
    // A 300 px drag from the screen centre, as a player's swipe.
    void Swipe(engine::Vec2 delta) { game_->Drag(delta); }
    // Until the board announces again it counts as busy (after a swipe, or a restart whose old
    // board is still current during the fade).
    void ForgetState() { game_->Forget(); }

private:
    std::optional<engine::ScratchFolder> folder_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::optional<AnimatedGame> game_;
};

}  // namespace quartet::bench
