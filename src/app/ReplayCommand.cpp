// `quartet replay [--levels DIR] CODE`: decodes the code, reads the level it names, replays every
// swipe on the model and prints the level, the day, the swipes, the score, the longest chain, the
// final board (each cell as the game stores it) and whether the game ended. A code that does not
// decode or does not replay gets one line and exit 2: never a score.
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/CommandLine.h"
#include "app/LevelRulesFile.h"
#include "game/StoredBoard.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/ReplayCode.h"
#include "game/rules/ReplayGame.h"
#include "platform/Resources.h"

namespace quartet {

namespace {

constexpr const char* kUsage = "usage: quartet replay [--levels DIR] CODE";

struct ReplayArgs {
    std::string code;
};

int RunReplay(const ReplayArgs& args, const GlobalOptions& globals, std::ostream& out, std::ostream& err) {
    auto fail = [&err](const std::string& line) {
        err << "quartet replay: " << line << "\n";
        return 2;
    };
    engine::Result<rules::Replay> replay = rules::DecodeReplay(args.code);
    if (!replay) return fail(replay.error());
    engine::Resources resources(engine::DefaultAssetRoot(), globals.levelsDir);
    engine::Result<LevelRulesFile> level = LoadLevelRules(resources, replay->level);
    if (!level) return fail(level.error());
    engine::Result<rules::ReplayOutcome> outcome = rules::ReplayGame(*replay, level->rules);
    if (!outcome) return fail(outcome.error());
    nlohmann::json report;
    report["level"] = replay->level;
    report["day"] = replay->daily() ? nlohmann::json(replay->day) : nlohmann::json(nullptr);
    report["date"] = replay->daily() ? nlohmann::json(rules::DateOf(replay->day)) : nlohmann::json(nullptr);
    report["swipes"] = replay->swipes.size();
    report["score"] = outcome->board.score;
    report["longestChain"] = outcome->longestChain;
    report["boardSize"] = outcome->board.size;
    report["board"] = StoredCellValues(outcome->board);
    report["ended"] = outcome->board.gameOver;
    out << report.dump(2) << "\n";
    return 0;
}

}  // namespace

void AddReplayCommand(CommandLine& cli) {
    auto args = std::make_shared<ReplayArgs>();
    GlobalOptions& globals = cli.Globals();
    CLI::App& replay = cli.AddCommand(
        "replay", "Check a replay code by playing it on the rules and print what the game came to", kUsage,
        [args, &globals](std::ostream& out, std::ostream& err) {
            return RunReplay(*args, globals, out, err);
        });
    replay.add_option("--levels", globals.levelsDir, "Folder of level files (default: the shipped levels)")
        ->type_name("DIR");
    replay.add_option("CODE", args->code, "The replay code of a finished game")->required();
}

}  // namespace quartet
