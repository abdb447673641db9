// `quartet` with no command plays in a window (and `quartet replay --watch` watches in one); without a
// display each says how to play headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "ReplayGames.h"
#include "app/CommandLine.h"
#include "app/LevelRulesFile.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"

namespace {

// Hides the display variables for one test and puts them back afterwards.
class NoDisplay {
public:
    // A name that is not set keeps an empty optional, which is how the destructor tells it from a
    // variable set to nothing. The value is copied into a string before unsetenv, since the
    // pointer from getenv need not outlive a change to the environment.
    NoDisplay() {
        for (auto& [name, value] : saved_) {
            if (const char* v = std::getenv(name)) value = v;
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        // Writes back the names that had a value, an empty one included. The others were unset
        // before the test and stay so.
        for (auto& [name, value] : saved_)
            if (value) setenv(name, value->c_str(), 1);
    }

private:
    std::pair<const char*, std::optional<std::string>> saved_[3] = {
        {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
};

}  // namespace

TEST(PlayCommandTest, WithoutADisplayItPointsToTheHeadlessPlayerAndFails) {
    NoDisplay hidden;
    const engine::Resources shipped(engine::DefaultAssetRoot(), "");
    // The watch case gets a code encoded from a game really played on level 2's rules, so that the
    // missing display is what stops it and not an unreadable code.
    const std::string code = quartet::rules::EncodeReplay(
        quartet::PlayOnModel(quartet::LoadLevelRules(shipped, 2)->rules, 2, 4, 10));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "quartet script \xE2\x80\xA6"},
        {{"replay", "--watch", code}, "quartet replay --watch --headless CODE"},
    };
    for (const auto& [args, headless] : cases) {
        quartet::CommandLine cli;
        quartet::AddPlayCommand(cli);
        quartet::AddReplayCommand(cli);
        std::ostringstream out, err;
        // Exit code 1 means the command line was understood but could not be carried out; the
        // refused command lines in the next test give 2.
        EXPECT_EQ(cli.Run(args, out, err), 1);
        EXPECT_EQ(err.str(), "no display found; run '" + headless + "' to play headless, or set DISPLAY\n");
    }
}

TEST(PlayCommandTest, AnUnknownWordOrAnEmptyPictureNameIsNamedWithTheUsage) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"sideways"}, "unknown command 'sideways'"},
        {{"--screenshot", ""}, "--screenshot"},  // never the interactive game instead
    };
    for (const auto& [args, named] : cases) {
        quartet::CommandLine cli;
        quartet::AddPlayCommand(cli);
        std::ostringstream out, err;
        // The refusal comes from the arguments alone, so this test does not need to hide the
        // display.
        EXPECT_EQ(cli.Run(args, out, err), 2) << named;
        EXPECT_NE(err.str().find(named), std::string::npos) << err.str();
    }
}
