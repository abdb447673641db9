// `quartet script` and `quartet replay` run in-process on a store prepared for them, for the tests
// of the game's flows (the daily board, sharing, the statistics).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CommandOutcome.h"
#include "app/ReplayCommand.h"
#include "app/ScriptPlayer.h"
#include "platform/HeadlessRunner.h"
#include "state/StoredKeys.h"

// A store in `folder` whose tutorial is done, with `ints` stored beside.
inline void PrepareStore(const std::string& folder, const std::map<std::string, int>& ints = {}) {
    std::filesystem::create_directories(folder);
    engine::HeadlessOptions options;
    options.dataDir = folder;
    engine::HeadlessRunner runner(options, [](engine::App&) {});
    runner.app().prefs().SetInt(quartet::keys::kFtueDone, 1);
    for (const auto& [key, value] : ints) runner.app().prefs().SetInt(key, value);
    runner.Quit();
}

inline CommandOutcome RunGameCommand(const std::vector<std::string>& args) {
    quartet::CommandLine cli;
    quartet::AddScriptCommand(cli);
    quartet::AddReplayCommand(cli);
    return RunCommandLine(cli, args);
}

// The report of a run that must succeed; an empty object (and a failure) when it did not.
inline nlohmann::json ReportOf(const std::vector<std::string>& args) {
    CommandOutcome outcome = RunGameCommand(args);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    return outcome.code == 0 ? nlohmann::json::parse(outcome.out) : nlohmann::json{};
}
