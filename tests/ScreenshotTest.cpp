// The screenshot command draws the game offscreen with the software renderer. It writes the
// screens a player meets into build/screenshots (for people to look at) and checks that each one
// shows something and differs from the others.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayGames.h"
#include "StoredGroups.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/ReplayCheck.h"
#include "app/ScreenshotCommand.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "state/StoredKeys.h"

using namespace quartet;

namespace {

struct Shot {
    std::string name;
    std::map<std::string, std::string> strings;  // stored before the start
    std::map<std::string, int> ints;
    std::vector<std::string> steps;
    int frames = 60;
    std::string code{};  // set: the watch of this replay code, not the steps
};

// Every picture is of this day (--date), so the daily board and the days shown stay the same.
constexpr long long kShotDay = 20820;  // 2027-01-02

std::vector<Shot> Shots() {
    std::map<std::string, std::string> full;  // no neighbours share a color: the game is over
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            full[engine::FormatInt(x) + "," + engine::FormatInt(y)] = Block(2 + (x + 2 * y) % 4);
    const std::map<std::string, int> done{{keys::kFtueDone, 1}};
    std::map<std::string, std::string> rainbow;  // every color once, and two cells of four colors
    for (int k = 1; k <= 9; ++k)
        rainbow[engine::FormatInt((k - 1) % 3) + "," + engine::FormatInt((k - 1) / 3)] = Block(k);
    rainbow["3,2"] = "0,0,1,False-0,1,2,False-0,2,3,False-0,3,4,False";
    rainbow["3,1"] = "0,0,5,False-0,1,6,False-0,2,7,False-0,3,8,False";
    // The daily board of the shots' day is 5 by 5: full without a match, the daily game over.
    std::map<std::string, std::string> fullDaily;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            fullDaily[engine::FormatInt(x) + "," + engine::FormatInt(y)] = Block(2 + (x + 2 * y) % 4);
    // Some weeks of play: bests and stars on the first levels, daily results with gaps up to today.
    std::map<std::string, int> played{
        {keys::kFtueDone, 1},          {keys::kGamesPlayed, 23},    {keys::kScoreTotal, 42320},
        {keys::kStatsLongestChain, 5}, {keys::kBestScore, 3120},    {keys::kStars, 3},
        {"level 2/bestScore", 2950},   {"level 2/stars", 2},        {"level 3/bestScore", 2400},
        {"level 3/stars", 1},          {"level 4/bestScore", 1980}, {"level 4/stars", 1},
        {"level 5/bestScore", 860}};
    for (int ago : {24, 23, 19, 18, 17, 16, 15, 14, 13, 9, 8, 6, 3, 2, 1, 0})
        played[keys::DailyResultKey(kShotDay - ago)] = 1000 + 130 * ago;
    std::vector<Shot> shots{
        {"start", {}, done, {}, 60},
        {"tutorial", {}, {}, {}, 90},
        {"mid-game", {}, done, {"R", "U", "L", "D", "R", "U", "L", "D"}, 60},
        // Two halves of one color meet across a border: blasting 0.2 s in.
        {"blast",
         {{"1,1", "0,0,2,False-0,1,2,False-0,2,3,False-0,3,3,False"},
          {"2,1", "0,0,4,False-0,1,4,False-0,2,2,False-0,3,2,False"},
          {"0,0", Block(5)},
          {"3,3", "0,0,6,False-0,1,7,False-0,2,8,False-0,3,9,False"}},
         done,
         {},
         24},
        // Three pairs matching one after the other: the combo banner over a chain.
        {"combo",
         {{"0,0", Halves(2, 5)},
          {"1,0", Halves(6, 2)},
          {"0,2", Halves(3, 5)},
          {"1,2", Halves(6, 3)},
          {"3,0", Block(4)},
          {"3,1", Block(4)}},
         done,
         {},
         90},
        {"result", full, {{keys::kFtueDone, 1}, {keys::kScore, 1340}, {keys::kBestScore, 2480}}, {}, 200},
        {"settings", {}, done, {"tap:settings"}, 40},
        {"how-to-play", {}, done, {"tap:settings", "tap:howto"}, 40},
        {"level-selector", {}, done, {"tap:levels"}, 40},
        {"symbols", rainbow, {{keys::kFtueDone, 1}, {keys::kShowSymbols, 1}}, {}, 40},
        {"game-over-banner",
         full,
         {{keys::kFtueDone, 1}, {keys::kScore, 1340}, {keys::kBestScore, 2480}},
         {"wait:2", "tap:close"},
         40},
        {"new-game", {}, {{keys::kFtueDone, 1}, {keys::kScore, 860}}, {"R", "U", "tap:restart-game"}, 40},
        // Level 1's goal is 2800: the stored match's blast reaches it.
        {"level-complete",
         {{"1,1", "0,0,2,False-0,1,2,False-0,2,3,False-0,3,3,False"},
          {"2,1", "0,0,4,False-0,1,4,False-0,2,2,False-0,3,2,False"},
          {"0,0", Block(5)}},
         {{keys::kFtueDone, 1}, {keys::kScore, 2790}, {keys::kBestScore, 2790}},
         {},
         150},
        {"level-selector-page-2",
         {},
         {{keys::kFtueDone, 1}, {keys::kSelectedLevelIndex, 11}},
         {"tap:levels"},
         40},
        {"tutorial-wrong-way", {}, {}, {"drag:-300,0"}, 60},
        {"stats", {}, played, {"tap:stats"}, 40},
        {"daily", {}, done, {"tap:daily", "R", "U", "L"}, 60},
        {"daily-result",
         fullDaily,
         {{keys::kFtueDone, 1}, {keys::kDailyDay, kShotDay}, {keys::kScore, 1340}, {keys::kBestScore, 1340}},
         {},
         200},
    };
    Shot watch;  // two and a half seconds into the watch of forty swipes on level 2
    watch.name = "replay-watch";
    watch.frames = 150;
    watch.code = rules::EncodeReplay(PlayOnModel(ShippedRules(2), 2, 90210, 40));
    shots.push_back(watch);
    return shots;
}

// Stays 0 x 0 with no pixels when loading fails, which the size assertions in the test then catch.
struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
};

// Converts whatever format the file decodes to into ARGB8888, so that pixels of different pictures
// can be compared as plain numbers.
Picture Load(const std::string& path) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return p;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the result of the conversion is checked, so neither way out leaks it.
    SDL_FreeSurface(loaded);
    if (!argb) return p;
    p.width = argb->w;
    p.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, which counts bytes and may be larger than the 4 * 540 = 2160
        // bytes of the pixels themselves. Copying row by row leaves the padding out.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        p.pixels.insert(p.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return p;
}

// Needs a non-empty a and a b with at least as many pixels. The caller has already asserted 540 x
// 960 for both.
double ShareDiffering(const Picture& a, const Picture& b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
    return static_cast<double>(differ) / static_cast<double>(a.pixels.size());
}

}  // namespace

TEST(ScreenshotTest, EveryScreenIsDrawnAndDiffersFromTheOthers) {
    const std::filesystem::path out = QUARTET_SCREENSHOT_DIR;
    std::filesystem::create_directories(out);
    std::map<std::string, Picture> pictures;
    for (const Shot& shot : Shots()) {
        TempDir data;
        {
            auto prefs = engine::OpenPrefStore(data.Path().string());
            for (auto& [key, value] : shot.strings) prefs->SetString(key, value);
            for (auto& [key, value] : shot.ints) prefs->SetInt(key, value);
            prefs->Commit();
        }
        ScreenshotArgs args;
        args.file = (out / (shot.name + ".png")).string();
        args.frames = shot.frames;
        args.steps = shot.steps;
        GlobalOptions globals;
        globals.dataDir = data.Path().string();
        globals.seed = 3;
        globals.date = kShotDay;
        std::optional<engine::Result<CheckedReplay>> watched;
        if (!shot.code.empty()) {
            watched.emplace(CheckReplayCode(shot.code, engine::Resources(engine::DefaultAssetRoot(), "")));
            ASSERT_TRUE(*watched) << watched->error();
            args.watch = &watched->value();
        }
        std::ostringstream said, complaints;
        ASSERT_EQ(RunScreenshot(args, globals, said, complaints), 0) << shot.name << ": " << complaints.str();
        Picture p = Load(args.file);
        ASSERT_EQ(p.width, 540) << shot.name;
        ASSERT_EQ(p.height, 960) << shot.name;
        // Not blank: gradients, jelly and text give thousands of colors.
        std::map<Uint32, int> colors;
        for (Uint32 px : p.pixels) ++colors[px];
        EXPECT_GT(colors.size(), 2000u) << shot.name;
        pictures[shot.name] = std::move(p);
    }
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(ShareDiffering(a->second, b->second), 0.01) << a->first << " and " << b->first;
}

TEST(ScreenshotTest, ABadStepOrSizeIsNamedAndNoPictureIsWritten) {
    TempDir dir;
    ScreenshotArgs args;
    args.file = dir / "shot.png";
    GlobalOptions globals;
    for (auto [steps, size] : {std::pair{std::vector<std::string>{"sideways"}, std::string("540x960")},
                               std::pair{std::vector<std::string>{}, std::string("540-960")}}) {
        args.steps = steps;
        args.size = size;
        std::ostringstream said, complaints;
        EXPECT_EQ(RunScreenshot(args, globals, said, complaints), 2);
        EXPECT_NE(complaints.str().find(steps.empty() ? "540-960" : "sideways"), std::string::npos)
            << complaints.str();
        EXPECT_FALSE(std::filesystem::exists(args.file));
    }
    // A picture is PNG bytes: another name is refused, and a folder is named as one.
    std::filesystem::create_directories(dir / "pictures");
    args.steps = {};
    args.size = "540x960";
    for (auto [file, reason] : {std::pair{dir / "shot.jpg", std::string("PNG only; name the file .png")},
                                std::pair{dir / "pictures", std::string("is a folder")}}) {
        args.file = file;
        std::ostringstream said, complaints;
        EXPECT_EQ(RunScreenshot(args, globals, said, complaints), 2) << file;
        const std::string line = complaints.str();
        EXPECT_NE(line.find(file), std::string::npos) << line;
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.jpg"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "pictures"));
}
