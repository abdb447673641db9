// A headless game screen over level files written for the test: write levels and stored values,
// start the "Game" scene, then read the board, its cells and the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GameScene.h"
#include "game/Board.h"
#include "game/Cell.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/Level.h"
#include "game/rules/Rules.h"
#include "platform/Format.h"
#include "platform/HeadlessRunner.h"
#include "state/StoredKeys.h"

// One entry, four colors, single-color blocks only.
inline std::string SimpleLevel(const std::string& boardSize = "4") {
    return "{\"boardSize\": " + boardSize +
           ", \"difficultyLevels\": [{\"scoreThreshold\": 0, \"colorCount\": 4, \"shapeTypes\": [1], "
           "\"shapePercents\": [100]}]}";
}

class GameTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<engine::HeadlessRunner> runner;

    GameTest() { MakeRunner(); }

    void MakeRunner(std::uint64_t seed = 1) {
        engine::HeadlessOptions options;
        options.levelsDir = dir / "Levels";
        options.seed = seed;
        std::filesystem::create_directories(dir / "Levels");
        runner = std::make_unique<engine::HeadlessRunner>(options, quartet::RegisterQuartet);
    }
    void WriteLevel(int k, const std::string& text) {
        dir.Write("Levels/Level " + engine::FormatInt(k) + ".json", text);
    }
    engine::App& app() { return runner->app(); }
    engine::PrefStore& prefs() { return app().prefs(); }
    // Marks the tutorial done, so that board set-up writes no prepared cells.
    void SkipTutorial() { prefs().SetInt(quartet::keys::kFtueDone, 1); }

    // The rules' model of the board as the test lays it out: the board's own once the game has
    // started, then every Place, Label, check and blast of the test, so that the rules decide on
    // what the scene shows.
    quartet::rules::BoardModel laid;

    // Loads the scene and runs its first frame, in which the board is built.
    void StartGame() {
        ASSERT_TRUE(runner->LoadScene("Game"));
        runner->Step(1);
        if (quartet::Level* l = quartet::Level::Instance(); l && l->board) laid = l->board->Model();
    }

    // The simple level with the tutorial done and a single piece in (3, 3), which keeps the board
    // from spawning anything, so a test lays out the rest itself.
    void StartQuietBoard() {
        SkipTutorial();
        WriteLevel(1, SimpleLevel());
        prefs().SetString("3,3", "0,0,9,False");
        StartGame();
    }

    quartet::Level& level() { return *quartet::Level::Instance(); }
    quartet::Board& board() { return *level().board; }
    quartet::Cell& cell(int x, int y) { return *board().CellAt({x, y}); }
    std::vector<quartet::Jel*> pieces(int x, int y) {
        quartet::Cell& c = cell(x, y);
        return c.jelGroup ? c.jelGroup->jelList : std::vector<quartet::Jel*>{};
    }
    // Replaces whatever cell (x, y) holds with the group stored as `value` ("" leaves it empty).
    void Place(int x, int y, const std::string& value) {
        quartet::Cell& c = cell(x, y);
        if (c.jelGroup) c.jelGroup->gameObject().SetActive(false);
        c.jelGroup = nullptr;
        c.cellType = quartet::CellType::Empty;
        prefs().SetString(quartet::CellKey({x, y}), value);
        quartet::rules::Pieces pieces;
        for (const quartet::CellRecord& r : quartet::ParseCellValue(value).records)
            pieces.push_back({r.size, r.rotation, r.color, r.reverse, 0});
        auto& modelled = laid.cells[static_cast<std::size_t>(laid.Index(x, y))];
        modelled.reset();
        if (pieces.empty()) return;
        c.PlaceGroup(pieces);
        modelled.emplace().pieces = pieces;
    }
    // The pieces of `color` in cell (x, y) are of match `id`, its other pieces of none.
    void Label(int x, int y, int color, int id) {
        auto& modelled = laid.cells[static_cast<std::size_t>(laid.Index(x, y))];
        if (modelled)
            for (quartet::rules::Piece& p : modelled->pieces) p.matchId = p.color == color ? id : 0;
        CopyIds();
    }
    // The rules' check of the board laid out, its ids copied onto the pieces as the board does.
    // Returns whether it found a match; NeedBlast stays down so the board does not blast.
    bool CheckAll() {
        const bool found = quartet::rules::CheckMatches(laid) > 0;
        quartet::Board::MatchIdsHandedOut() = laid.matchIdCounter;
        CopyIds();
        return found;
    }
    void CopyIds() {
        for (std::size_t i = 0; i < board().cells.size(); ++i)
            if (quartet::JelGroup* g = board().cells[i]->jelGroup)
                for (std::size_t k = 0; k < g->jelList.size(); ++k)
                    g->jelList[k]->matchId = laid.cells[i]->pieces[k].matchId;
    }
    // One blast pass of match `id` as the rules decide it on the board laid out, played by every
    // group of it. Returns the pass.
    quartet::rules::BlastPass PlayBlast(int id, std::uint64_t seed = 1) {
        engine::Random random(seed);
        quartet::rules::BlastPass pass;
        pass.combo = board().currentCombo;
        quartet::rules::BlastMatch(laid, id, random, &pass);
        quartet::JelGroup::MatchView match{
            {}, level().comboParticleParent, board().mainCamera, level().scoreText};
        for (const quartet::rules::GroupBlast& b : pass.groups)
            for (int k : b.thrown)
                match.matched.push_back(board()
                                            .cells[static_cast<std::size_t>(b.cell)]
                                            ->jelGroup->jelList[static_cast<std::size_t>(k)]);
        for (const quartet::rules::GroupBlast& b : pass.groups)
            board().cells[static_cast<std::size_t>(b.cell)]->jelGroup->Blast(pass, b, match);
        return pass;
    }
    int OccupiedCells() {
        int n = 0;
        for (quartet::Cell* c : board().cells) n += c->cellType == quartet::CellType::HasJelly;
        return n;
    }
};
