// Plays the game headless from a list of steps and reports what the player would see: the stored
// board, the scores and texts, the popup, the switches, and every sound, vibration and analytics
// report. Used by `quartet script`, the screenshot command, tests and tools.
#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AnimatedGame.h"
#include "app/ScriptSteps.h"
#include "game/BoardState.h"
#include "platform/HeadlessRunner.h"
#include "platform/PrefStore.h"

namespace quartet {

class ScriptPlayer {
public:
    // The runner must have the game registered (RegisterQuartet).
    explicit ScriptPlayer(engine::HeadlessRunner& runner);

    // Loads the game scene and lets it start.
    void Start();
    // Carries out one step. A swipe or drag that never found the board ready, or that changed
    // nothing (no group moved, nothing spawned, nothing blasted), and a tap on a control that
    // never showed or that a tap cannot reach (drawn off screen, under another control) are
    // remembered as ignored, with the reason.
    void Run(const ScriptStep& step, int index);
    void RunAll(const std::vector<ScriptStep>& steps);
    // Waits until the board is ready or a result popup is open (at most 10 s of game time), then
    // lets the popup finish counting up.
    void Settle();
    // The app's quit notification: the store flushes.
    void Quit();

    // From now on, appends one line to `path` each time the board stores a rest point: the stored
    // score, then every stored cell in board order, separated by tabs. Each line is flushed at
    // once, so a killed run leaves every rest point it passed. False when the file cannot be made.
    bool LogRestPoints(const std::string& path);

    // Ready for a swipe, as the game driver defines it.
    bool BoardReady() const;
    // The game has ended: the result popup is open, or due on a full board without a match.
    bool GameOver() const;
    nlohmann::json Report() const;

private:
    void Swipe(engine::Vec2 delta);
    // False (and the step is ignored) when no such control shows. A tap that reloads the scene
    // (restart, a level entry) ends once the reloaded scene has started.
    bool Tap(const std::string& buttonId, int index);
    void Ignore(int index, std::string reason);
    // Turns the open level selector's pages, by its arrows, to the one with control `id`
    // ("level-K"); false when no selector is open or no page has it.
    bool TurnSelectorTo(const std::string& id);
    // The popup of a reached goal is open: a swipe cannot reach the board behind it.
    bool LevelCompleteShows() const;
    // The stored score and cells of the board now: what a swipe must change to count.
    std::string Moment() const;
    // A swipe or drag from now on, judged with those before it that are not judged yet.
    void Begin(int step);
    // Once the board is ready (or the game is over, when nothing more can change) after swipes,
    // the swipes that left the moment as it was are ignored.
    void JudgeLastSwipe();

    engine::HeadlessRunner& runner_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // Nothing announced yet counts as busy: a restored match blasts before the first `stable`.
    AnimatedGame game_;
    struct Ignored {
        int step;
        std::string reason;
    };
    std::vector<Ignored> ignored_;
    struct PendingSwipe {
        int step;
        std::string before;
        bool gameOver;
        bool tutorial;
    };
    // Swipes and drags not judged yet: one, or several given while the board was busy, which the
    // moment before the first of them judges together.
    std::vector<PendingSwipe> pending_;
    std::shared_ptr<std::ofstream> restLog_;
    std::vector<std::string> floatingTexts_;
};

// Why what was played is not on disk ("another running Quartet holds ...", the last commit's
// error), or nothing when it is: the report's "saved" and the command's exit code.
std::optional<std::string> NotSavedReason(const engine::PrefStore& prefs);

class CommandLine;
void AddScriptCommand(CommandLine& cli);

}  // namespace quartet
