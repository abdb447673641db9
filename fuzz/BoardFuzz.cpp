// Fuzzes whole boards: a level and a stored score, arbitrary stored values for the cells, and a
// few swipes played headless. The board's invariants must hold at every settle, the board must
// settle, and what a quit stores must equal the board in memory and read back without a problem.
//
// Input, as text: a first line "LEVEL SCORE SWIPES" (e.g. "3 120 LURD"), then one stored value
// per line in board order ((0,0), (1,0), ... row by row). LEVEL is the stored selected level
// index; the game wraps it over the levels: the twelve shipped ones, then one per board size 1 to
// 12 with every color and shape. Anything that does not parse falls back to level 1, score 0, no
// swipes; lines past the board's last cell are ignored.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BoardPlayer.h"
#include "FuzzCheck.h"
#include "app/GameScene.h"
#include "game/CellRecord.h"
#include "game/GridPos.h"
#include "game/LevelFile.h"
#include "platform/Format.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"

using quartet::fuzz::Check;

namespace {

constexpr int kShippedLevels = 12;
constexpr std::size_t kMaxSwipes = 8;

struct Levels {
    std::string dir;
    std::vector<int> sides;  // the board size of level k at k - 1
    ~Levels() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// The shipped levels followed by one level per board size, in a folder made once per process.
const Levels& FuzzLevels() {
    static const Levels levels = [] {
        Levels made;
        namespace fs = std::filesystem;
        fs::path root = fs::temp_directory_path() / ("quartet-board-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(root);
        for (int k = 1; k <= kShippedLevels; ++k) {
            std::string name = "Level " + std::to_string(k) + ".json";
            fs::copy_file(fs::path(engine::DefaultAssetRoot()) / "Levels" / name, root / name,
                          fs::copy_options::overwrite_existing);
            std::ifstream file(root / name);
            made.sides.push_back(static_cast<int>(nlohmann::json::parse(file).at("boardSize").get<double>()));
        }
        for (int n = 1; n <= quartet::kMaxBoardSize; ++n) {
            std::ofstream(root / ("Level " + std::to_string(kShippedLevels + n) + ".json"))
                << "{\"boardSize\": " << n
                << ", \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 9, \"shapeTypes\": "
                   "[1, 2, 3, 4], \"shapePercents\": [40, 30, 20, 10]}]}";
            made.sides.push_back(n);
        }
        made.dir = root.string();
        return made;
    }();
    return levels;
}

// The side of the board that a stored level index plays, as the game wraps it.
int SideOf(int storedIndex) {
    const std::vector<int>& sides = FuzzLevels().sides;
    int k = quartet::Level::LevelNumberFor(storedIndex, static_cast<int>(sides.size()));
    return k >= 1 && k <= static_cast<int>(sides.size()) ? sides[static_cast<std::size_t>(k - 1)] : 0;
}

struct FuzzBoard {
    int level = 1;
    int score = 0;
    std::vector<quartet::InputManager::Direction> swipes;
    std::vector<std::string> cells;
};

FuzzBoard Read(const std::string& text) {
    FuzzBoard in;
    std::size_t end = text.find('\n');
    std::istringstream header(text.substr(0, end));
    std::string level, score, swipes;
    header >> level >> score >> swipes;
    in.level = engine::ParseInt(level).value_or(1);
    in.score = engine::ParseInt(score).value_or(0);
    for (char c : swipes) {
        if (in.swipes.size() == kMaxSwipes) break;
        using D = quartet::InputManager::Direction;
        switch (c) {
            case 'L':
                in.swipes.push_back(D::Left);
                break;
            case 'R':
                in.swipes.push_back(D::Right);
                break;
            case 'U':
                in.swipes.push_back(D::Up);
                break;
            case 'D':
                in.swipes.push_back(D::Down);
                break;
            default:
                break;
        }
    }
    while (end != std::string::npos) {
        std::size_t next = text.find('\n', end + 1);
        in.cells.push_back(
            text.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1));
        end = next;
    }
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzBoard in = Read(std::string(reinterpret_cast<const char*>(data), size));

    engine::HeadlessOptions options;
    options.levelsDir = FuzzLevels().dir;
    engine::HeadlessRunner runner(options, quartet::RegisterQuartet);
    engine::PrefStore& prefs = runner.app().prefs();
    prefs.SetInt(quartet::keys::kFtueDone, 1);
    prefs.SetInt(quartet::keys::kSelectedLevelIndex, in.level);
    prefs.SetInt(quartet::keys::kScore, in.score);
    const int side = SideOf(in.level);
    for (std::size_t i = 0; i < in.cells.size() && i < static_cast<std::size_t>(side * side); ++i)
        prefs.SetString(quartet::CellKey({static_cast<int>(i) % side, static_cast<int>(i) / side}),
                        in.cells[i]);

    quartet::BoardPlayer player(runner);
    if (!player.StartGame()) return 0;  // a level without a board says why on screen; nothing to play
    player.WaitSettled();
    for (quartet::InputManager::Direction d : in.swipes) {
        if (player.GameOver() || !player.problems().empty()) break;
        player.Swipe(d);
    }
    player.QuitAndCompare();
    for (const std::string& p : player.problems()) quartet::fuzz::Fail(p);

    // Every cell, live or parked; the game's other texts (its record's seed and swipes) are not cells.
    for (const auto& [key, value] : prefs.All())
        if (const auto* text = std::get_if<std::string>(&value);
            text && quartet::StoredGames::IsCellKey(key.substr(key.rfind('/') + 1))) {
            quartet::ParsedCell parsed = quartet::ParseCellValue(*text);
            Check(parsed.problems.empty(),
                  "cell " + key + " stores \"" + *text + "\", which does not read back");
        }
    return 0;
}
