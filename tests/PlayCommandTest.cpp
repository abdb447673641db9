// `quartet` with no command plays in a window; without a display it says how to play headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"

namespace {

// Hides the display variables for one test and puts them back afterwards.
class NoDisplay {
public:
    NoDisplay() {
        for (auto& [name, value] : saved_) {
            if (const char* v = std::getenv(name)) value = v;
            unsetenv(name);
        }
    }
    ~NoDisplay() {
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
    quartet::CommandLine cli;
    quartet::AddPlayCommand(cli);
    std::ostringstream out, err;
    EXPECT_EQ(cli.Run(std::vector<std::string>{}, out, err), 1);
    EXPECT_EQ(err.str(),
              "no display found; run 'quartet script \xE2\x80\xA6' to play headless, or set DISPLAY\n");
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
        EXPECT_EQ(cli.Run(args, out, err), 2) << named;
        EXPECT_NE(err.str().find(named), std::string::npos) << err.str();
    }
}
