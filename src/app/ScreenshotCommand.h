// `quartet --screenshot FILE [--frames N] [--size WxH] [--data-dir DIR] [--seed N] [STEP...]`:
// plays the steps headless (those of `quartet script`), steps N more frames (60 by default), and
// writes what the window would show as a PNG. Drawn with SDL's software rasteriser, so a seed and
// a list of steps always give the same picture. Without --data-dir the run keeps its preferences
// in a fresh temporary folder, removed afterwards, and never touches the player's own.
// `quartet replay --watch --screenshot FILE CODE` pictures the watch of a code the same way.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quartet {

struct GlobalOptions;
struct CheckedReplay;

struct ScreenshotArgs {
    std::string file;
    int frames = 60;
    std::string size = "540x960";
    std::vector<std::string> steps;
    // Set: the picture is of this code's watch, N frames after it starts, and the steps are not played.
    const CheckedReplay* watch = nullptr;
};

// Adds --screenshot, --frames, --size and the STEP list to the root command.
void AddScreenshotOptions(CLI::App& root, ScreenshotArgs& args);
int RunScreenshot(const ScreenshotArgs& args, const GlobalOptions& globals, std::ostream& out,
                  std::ostream& err);

// "540x960" into a width and height (each 16 to 8192); false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace quartet
