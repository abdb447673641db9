// Board set-up, and the board playing the turns the rules decide: slides, spawns, checks, blast passes.
#include "game/Board.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Cell.h"
#include "game/DailyGame.h"
#include "game/GameConfig.h"
#include "game/GameReplayRecord.h"
#include "game/GameScreens.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/Level.h"
#include "game/StoredBoard.h"
#include "game/rules/DailyBoard.h"
#include "game/rules/Rules.h"
#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroupCentered.h"
#include "platform/ReferenceFrame.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"
#include "state/CurrentGame.h"
#include "state/GameRecord.h"
#include "state/StoredGames.h"

namespace quartet {
namespace {

struct BoardEvents {
    engine::Event<BoardState> stateChanged;
    engine::Event<> cellsSaved;
    int matchIdsHandedOut = 0;
};

// The prepared board of the tutorial, over the stored cells of an n x n board: two blocks of color
// 1 and two of color 2.
void PrepareTutorial(std::vector<std::vector<CellRecord>>& stored, int n) {
    auto block = [&](int x, int y, int color) {
        if (x >= n || y >= n) return;
        std::vector<CellRecord>& cell = stored[static_cast<std::size_t>(y * n + x)];
        cell.clear();
        for (int q = 0; q < 4; ++q) cell.push_back({0, q, color, false});
    };
    block(3, 2, 1);
    block(1, 2, 1);
    block(0, 0, 2);
    block(0, 3, 2);
}

constexpr float kAspect = engine::kReferenceAspect;

}  // namespace

engine::Event<BoardState>& Board::BoardStateChanged() {
    return engine::app().Static<BoardEvents>().stateChanged;
}

engine::Event<>& Board::CellsSaved() { return engine::app().Static<BoardEvents>().cellsSaved; }

int& Board::MatchIdsHandedOut() { return engine::app().Static<BoardEvents>().matchIdsHandedOut; }

Board* Board::Current() {
    Level* level = Level::Instance();
    return level ? level->board : nullptr;
}

void Board::Init(const rules::LevelRules& level) {
    level_ = level;
    const int n = level.boardSize;
    boardSize = {n, n};

    NameStoredCellsOutside(n);
    FitTrayAndCamera(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            engine::GameObject* object =
                gameConfig ? engine::app().templates().Instantiate(gameConfig->cellTemplate, boardGrid)
                           : nullptr;
            Cell* cell = object ? object->GetComponent<Cell>() : nullptr;
            if (!cell) continue;
            cell->Init({x, y}, gameConfig);
            cells.push_back(cell);
        }
    if (boardGrid)
        if (auto* layout = boardGrid->GetComponent<engine::GridLayoutGroupCentered>()) {
            layout->constraintCount = std::max(n, 1);
            layout->Layout();
        }

    // The rules build the board from the store, with a group on an empty one, and decide its first
    // check and any chain; the cells show the board, the life cycle plays the rest.
    // Every game on an empty board draws from a seed of its own, so its record alone replays it; a
    // stored game takes up the draws where its record left off.
    std::vector<std::vector<CellRecord>> stored = ReadStoredBoard(n);
    // The tutorial's blocks go over whatever was stored there; the start stores them.
    if (!GameScreens::Current().TutorialDone()) PrepareTutorial(stored, n);
    if (std::all_of(stored.begin(), stored.end(),
                    [](const std::vector<CellRecord>& cell) { return cell.empty(); }))
        GameReplayRecord::StartFresh(DailyGame::InProgress() ? rules::DailySeed(*DailyGame::InProgress())
                                                             : GameReplayRecord::NextRunSeed());
    else
        GameReplayRecord::Resume(level_, n);
    model_.matchIdCounter = MatchIdsHandedOut();
    Play(rules::StartBoard(model_, level_, stored, CurrentGame::score(), engine::app().random()));
    for (const rules::Placed& placed : turn_.placed)
        if (Cell* cell = CellAtIndex(placed.cell)) cell->PlaceGroup(placed.pieces);
    if (turn_.spawn) CreateRandomJelGroup(*turn_.spawn);

    // Its first check runs at once, inside this call; the start is stored once its turn is over.
    StartRoutine(CheckLifeCycle());
}

void Board::NameStoredCellsOutside(int n) {
    // A game stored while this level had a larger board, or a level file saved for a moment with
    // a smaller one: the blocks that fit play on, the others wait in the store, said once, until
    // a move is played on this board (an editor saving as its designer types loses nothing).
    const std::vector<std::string> outside = StoredGames::HeldCellsOutside(n);
    if (outside.empty()) return;
    auto line = engine::ReportLine();
    line << "quartet: stored cells";
    for (std::size_t k = 0; k < outside.size() && k < 4; ++k) line << " \"" << outside[k] << "\"";
    if (outside.size() > 4) line << " and " << outside.size() - 4 << " more";
    line << " lie outside this level's " << n << "x" << n
         << " board: their blocks are kept until a move is played on it";
}

void Board::SaveCells() {
    if (!saving_) return;
    // The best follows the score into the same commit; the high-score flag with it.
    const int best = CurrentGame::bestScore();
    WriteStoredBoard(model_);
    if (model_.score > best) {
        engine::app().prefs().SetInt(keys::kBestScore, model_.score);
        CurrentGame::SetNewHighScore(true);
    }
    highScoreSounded_ = false;
    CellsSaved().Raise();
}

void Board::ClearForNewGame() {
    if (Board* board = Current()) board->StopSaving();
    // Every live cell goes, those of a bigger board played before too; what is stored is then the
    // new game's: no cell and a score of 0.
    StoredGames::ClearLiveCells();
    WriteStoredBoard(rules::BoardModel{});
    CurrentGame::ShowScoreText(0);
}

bool Board::IsSettled() const {
    return std::all_of(cells.begin(), cells.end(), [](Cell* c) {
        return c->cellType == CellType::Empty || !c->jelGroup || !c->jelGroup->animatingActive;
    });
}

void Board::Play(rules::Turn turn) {
    turn_ = std::move(turn);
    nextPass_ = 0;
    dueCheck_ = &turn_.firstCheck;
    MatchIdsHandedOut() = model_.matchIdCounter;
}

void Board::Check() {
    // The rules gave the ids; the pieces take them.
    for (Cell* c : cells)
        if (c->cellType == CellType::HasJelly && c->jelGroup)
            for (Jel* j : c->jelGroup->jelList) j->matchId = 0;
    if (dueCheck_)
        for (const rules::Labelled& label : *dueCheck_) {
            Cell* cell = CellAtIndex(label.cell);
            JelGroup* group = cell ? cell->jelGroup : nullptr;
            if (group && label.piece < static_cast<int>(group->jelList.size()))
                group->jelList[static_cast<std::size_t>(label.piece)]->matchId = label.matchId;
        }
    dueCheck_ = nullptr;
    if (nextPass_ < turn_.passes.size()) NeedBlast = true;
}

namespace {

engine::Routine WaitThen(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace

void Board::BlastPass(const rules::BlastPass& pass) {
    // The rules chose the pieces of the pass; each group plays its part, the lead one the reward.
    JelGroup::MatchView match{{}, comboParticleParent, mainCamera, scoreText};
    for (const rules::GroupBlast& blast : pass.groups)
        if (Cell* cell = CellAtIndex(blast.cell); cell && cell->jelGroup)
            for (int k : blast.thrown)
                if (k < static_cast<int>(cell->jelGroup->jelList.size()))
                    match.matched.push_back(cell->jelGroup->jelList[static_cast<std::size_t>(k)]);
    for (const rules::GroupBlast& blast : pass.groups)
        if (Cell* cell = CellAtIndex(blast.cell); cell && cell->jelGroup)
            cell->jelGroup->Blast(pass, blast, match);
}

void Board::AddBlastScore(const rules::BlastPass& pass) {
    if (!saving_) return;  // the stored game is no longer this board's
    if (Level* level = Level::Instance()) level->NoteBlast();
    // The rules scored the pass (20 x combo, saturating); the first half shows at once, the
    // count-up adds the second. Only the texts: the score is stored with the board once the whole
    // turn is over (SaveCells).
    const int before = nextPass_ >= 2 ? turn_.passes[nextPass_ - 2].scoreAfter : CurrentGame::score();
    CurrentGame::ShowScoreText(rules::AddPoints(before, 10LL * pass.combo));
    const int target = pass.scoreAfter;
    CurrentGame::CountScoreText(target);
    const int best = CurrentGame::bestScore();
    if (!CurrentGame::NewHighScore() && !highScoreSounded_ && best < target) {
        highScoreSounded_ = true;
        GameScreens::Current().PlaySound(SoundType::HighScore);
    }
    CurrentGame::CountBestText(std::max(target, best));
}

void Board::CloseTurn() {
    Level* level = Level::Instance();
    if (!saving_ || !level || !level->goal) return;
    const int score = CurrentGame::score();
    GameRecord::RaiseStars(level->goal->StarsFor(score));
    if (GameRecord::GoalReached() || score < level->goal->score) return;
    // Once per game: a goal reached stays reached, whatever the player does next.
    GameRecord::SetGoalReached(true);
    if (!GameScreens::Current().ResultShown()) GameScreens::Current().ShowResult(true);
}

void Board::Nudge() {
    ++nudges_;
    if (!mainCamera) return;
    // The view sways side to side and settles, in real time: no cell, group or slide is touched,
    // so a nudge in the middle of a move changes nothing of it.
    engine::Ref<engine::Camera> camera(mainCamera);
    engine::tweens::KillTweens(&nudges_, true);
    auto tween = engine::tweens::Float([] { return 0.0f; },
                                       [camera](float t) {
                                           if (!camera) return;
                                           camera->gameObject().localPosition.x =
                                               kNudgeWidth * std::sin(t * 6 * 3.14159265f) * (1 - t);
                                       },
                                       1, 0.3f);
    tween->SetUpdate(true)->SetTarget(&nudges_);
}

void Board::WaitForSec(float seconds, std::function<void()> action) {
    StartRoutine(WaitThen(seconds, std::move(action)));
}

void Board::EndGame() {
    if (ended_) return;
    ended_ = true;
    // The one place a game's end is decided: statistics, and the daily board's result.
    if (saving_) GameReplayRecord::GameEnded(CurrentGame::score());
    BoardStateChanged().Raise(BoardState::animating);
    // The coins are the player's the moment the game ends; a relaunch on the full board pays nothing
    // again, and keeps what the first end found about the best.
    if (saving_ && !GameRecord::CoinsBanked()) {
        GameRecord::SetBeatBest(CurrentGame::NewHighScore() && CurrentGame::score() > 0);
        GameRecord::BankCoins();
    }
    CurrentGame::SetNewHighScore(false);
    WaitForSec(1.0f, [] {
        if (!GameScreens::Current().ResultShown()) GameScreens::Current().ShowResult(false);
    });
}

// Plays the chain the rules decided, pass by pass: each waits 0.2 s, then for the board to settle,
// and the board's state is announced on the way.
engine::Routine Board::CheckLifeCycle() {
    for (;;) {
        Check();
        if (NeedBlast) {
            ++currentCombo;
            if (saving_) GameRecord::NoteChain(currentCombo);
        } else {
            // The chain is over, or there was none: the turn is stored whole.
            currentCombo = 0;
            SaveCells();
            CloseTurn();
            BoardStateChanged().Raise(BoardState::stable);
            if (turn_.refill) CreateRandomJelGroup(*std::exchange(turn_.refill, std::nullopt));
            if (turn_.gameOver && !GameScreens::Current().ResultShown()) EndGame();
        }
        co_await engine::WaitUntil([this] { return NeedBlast; });
        co_await engine::WaitForSeconds(0.2f);

        BoardStateChanged().Raise(BoardState::animating);
        // One match id per pass, the smallest first; the next check's ids come with it.
        if (nextPass_ < turn_.passes.size()) {
            const rules::BlastPass& pass = turn_.passes[nextPass_++];
            dueCheck_ = &pass.nextCheck;
            BlastPass(pass);
            AddBlastScore(pass);
        }
        co_await engine::WaitUntil([this] { return IsSettled(); });
        NeedBlast = false;
    }
}

engine::Routine Board::MoveJelGroups(InputManager::Direction direction) {
    // The player plays this board's size: blocks stored outside it are gone from now on.
    if (!played_ && saving_) StoredGames::DropCellsOutside(boardSize.first);
    played_ = true;
    // The rules decide the whole turn at once; every group slides where they moved it.
    if (saving_) GameReplayRecord::Swiped(direction);
    Play(rules::ApplySwipe(model_, level_, direction, engine::app().random()));
    for (const rules::Slid& slid : turn_.slides) {
        Cell* from = CellAtIndex(slid.from);
        Cell* to = CellAtIndex(slid.to);
        if (from && to) to->GetNewJelGroup(*from, direction);
    }
    BoardStateChanged().Raise(BoardState::animating);
    if (saving_) GameRecord::CountMove();

    co_await engine::WaitUntil([this] { return IsSettled(); });

    if (turn_.spawn) CreateRandomJelGroup(*turn_.spawn);
    Check();
    if (NeedBlast) {
        // The life cycle takes over from the next frame and blasts.
        ++currentCombo;
        if (saving_) GameRecord::NoteChain(currentCombo);
        co_return;
    }
    // No chain: the turn is over and stored whole.
    SaveCells();
    if (turn_.gameOver && !GameScreens::Current().ResultShown()) EndGame();
    currentCombo = 0;
    CloseTurn();
    BoardStateChanged().Raise(BoardState::stable);
}

void Board::FitTrayAndCamera(int n) {
    float cells = static_cast<float>(std::max(n, 0));
    float width = cells * kCellSize + std::max(cells - 1, 0.0f) * kCellSpacing;
    float tray = width + 2 * kTrayMargin;
    if (boardGrid)
        if (auto* mesh = boardGrid->GetComponent<engine::MeshRenderer>()) mesh->size = {tray, tray};
    if (mainCamera) {
        // The view's half width at distance z is z * aspect * tan(fov / 2).
        float halfFov = mainCamera->fieldOfView * 0.5f * engine::kDegToRad;
        float z = tray / (kViewWidthShare * 2 * kAspect * std::tan(halfFov));
        mainCamera->gameObject().localPosition = {0, 0, -z};
    }
}

void Board::CreateRandomJelGroup(const rules::Spawned& spawn) {
    // The rules chose the cell and the pieces; the group appears there.
    if (Cell* cell = CellAtIndex(spawn.cell)) cell->PlaceGroup(spawn.pieces);
}

Cell* Board::CellAt(GridPos p) const {
    int n = boardSize.first;
    if (p.x < 0 || p.y < 0 || p.x >= n || p.y >= n) return nullptr;
    return CellAtIndex(p.y * n + p.x);
}

Cell* Board::CellAtIndex(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < cells.size() ? cells[static_cast<std::size_t>(i)]
                                                                : nullptr;
}

}  // namespace quartet
