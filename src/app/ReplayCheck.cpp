// Checking a replay code on the rules and reporting what it came to.
#include "app/ReplayCheck.h"

#include "game/StoredBoard.h"
#include "game/rules/DailyBoard.h"

namespace quartet {

// Turns a replay code into a checked result in three steps that depend on each other: decoding
// gives the level number, that number picks the rules file, and those rules replay the swipes. The
// first step to fail returns its own error, so a CheckedReplay exists only when all three passed.
// ReportOf then flattens one into a ReplayReport, which ToJson prints.
engine::Result<CheckedReplay> CheckReplayCode(std::string_view code, const engine::Resources& resources) {
    using R = engine::Result<CheckedReplay>;
    engine::Result<rules::Replay> replay = rules::DecodeReplay(code);
    if (!replay) return R::Fail(replay.error());
    engine::Result<LevelRulesFile> level = LoadLevelRules(resources, replay->level);
    if (!level) return R::Fail(level.error());
    engine::Result<rules::ReplayOutcome> outcome = rules::ReplayGame(*replay, level->rules);
    if (!outcome) return R::Fail(outcome.error());
    return CheckedReplay{std::move(*replay), std::move(*level), std::move(*outcome)};
}

nlohmann::json ReplayReport::ToJson() const {
    nlohmann::json report;
    // Day 0 is already a daily board; only a negative day makes "day" and "date" null, and both
    // keys are still written.
    const bool daily = day >= 0;
    report["level"] = level;
    report["day"] = daily ? nlohmann::json(day) : nlohmann::json(nullptr);
    report["date"] = daily ? nlohmann::json(rules::DateOf(day)) : nlohmann::json(nullptr);
    report["swipes"] = swipes;
    report["score"] = score;
    report["longestChain"] = longestChain;
    report["boardSize"] = boardSize;
    report["board"] = board;
    report["ended"] = ended;
    return report;
}

ReplayReport ReportOf(const CheckedReplay& checked) {
    const rules::BoardModel& board = checked.outcome.board;
    // The values are positional and must keep the order of ReplayReport's fields.
    return ReplayReport{
        checked.replay.level,         checked.replay.day, checked.replay.swipes.size(), board.score,
        checked.outcome.longestChain, board.size,         StoredCellValues(board),      board.gameOver};
}

}  // namespace quartet
