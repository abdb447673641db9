// Board set-up, difficulty and the random spawn.
#include "game/Board.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Cell.h"
#include "game/Difficulty.h"
#include "game/GameConfig.h"
#include "game/GameScreens.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "game/Level.h"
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
};

// The prepared board of the tutorial: two blocks of color 1 and two of color 2.
constexpr const char* kTutorialColor1 = "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False";
constexpr const char* kTutorialColor2 = "0,0,2,False-0,1,2,False-0,2,2,False-0,3,2,False";

constexpr float kAspect = engine::kReferenceAspect;

}  // namespace

engine::Event<BoardState>& Board::BoardStateChanged() {
    return engine::app().Static<BoardEvents>().stateChanged;
}

engine::Event<>& Board::CellsSaved() { return engine::app().Static<BoardEvents>().cellsSaved; }

Board* Board::Current() {
    Level* level = Level::Instance();
    return level ? level->board : nullptr;
}

void Board::Init(int n) {
    boardSize = {n, n};
    UpdateDifficulty();

    if (!GameScreens::Current().TutorialDone()) {
        auto& prefs = engine::app().prefs();
        prefs.SetString(CellKey({3, 2}), kTutorialColor1);
        prefs.SetString(CellKey({1, 2}), kTutorialColor1);
        prefs.SetString(CellKey({0, 0}), kTutorialColor2);
        prefs.SetString(CellKey({0, 3}), kTutorialColor2);
    }

    NameStoredCellsOutside(n);
    FitTrayAndCamera(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            engine::GameObject* object =
                engine::app().templates().Instantiate(GameConfig::CellTemplate(), boardGrid);
            Cell* cell = object ? object->GetComponent<Cell>() : nullptr;
            if (!cell) continue;
            cell->Init({x, y}, nullptr, false);
            cells.push_back(cell);
        }
    if (boardGrid)
        if (auto* layout = boardGrid->GetComponent<engine::GridLayoutGroupCentered>()) {
            layout->constraintCount = std::max(n, 1);
            layout->Layout();
        }

    if (std::all_of(cells.begin(), cells.end(), [](Cell* c) { return c->cellType == CellType::Empty; }))
        CreateRandomJelGroup();
    SaveCells();

    // Its first check runs at once, inside this call.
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
    for (Cell* c : cells) c->Save();
    CellsSaved().Raise();
}

void Board::OnFocusChanged(bool hasFocus) {
    if (!hasFocus && IsSettled()) SaveCells();
}

void Board::OnQuit() {
    if (IsSettled()) SaveCells();
}

bool Board::AllEmpty() const {
    return std::all_of(cells.begin(), cells.end(), [](Cell* c) { return c->cellType == CellType::Empty; });
}

bool Board::AllOccupied() const {
    return std::all_of(cells.begin(), cells.end(), [](Cell* c) { return c->cellType == CellType::HasJelly; });
}

bool Board::IsSettled() const {
    return std::all_of(cells.begin(), cells.end(), [](Cell* c) {
        return c->cellType == CellType::Empty || !c->jelGroup || !c->jelGroup->animatingActive;
    });
}

void Board::Check() {
    for (Cell* c : cells)
        if (c->cellType == CellType::HasJelly && c->jelGroup)
            for (Jel* j : c->jelGroup->jelList) j->matchId = 0;
    for (Cell* c : cells) c->CheckMatch();
}

int Board::SmallestMatchId() const {
    int smallest = 0;
    for (Cell* c : cells)
        if (c->cellType == CellType::HasJelly && c->jelGroup)
            for (Jel* j : c->jelGroup->jelList)
                if (j->matchId > 0 && (smallest == 0 || j->matchId < smallest)) smallest = j->matchId;
    return smallest;
}

namespace {

engine::Routine WaitThen(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace

void Board::AddBlastScore() {
    if (!saving_) return;  // the stored game is no longer this board's
    if (Level* level = Level::Instance()) level->NoteBlast();
    const int c = currentCombo;
    // Scores stop at the largest integer (rules::AddPoints) instead of wrapping round.
    CurrentGame::SetScore(rules::AddPoints(CurrentGame::score(), 10LL * c));
    // The count-up adds the second half: a blast is worth 20 x combo in all (rules::ScoreAfterBlast).
    const int target = rules::AddPoints(CurrentGame::score(), 10LL * c);
    CurrentGame::AnimateScore(target);
    if (!CurrentGame::NewHighScore() && CurrentGame::bestScore() < target) {
        CurrentGame::SetNewHighScore(true);
        GameScreens::Current().PlaySound(SoundType::HighScore);
    }
    CurrentGame::AnimateHighScore(std::max(target, CurrentGame::bestScore()));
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

// Its own form beside the rules' chain (rules::ApplySwipe): each pass waits 0.2 s, then for the
// board to settle, and announces the board's state on the way.
engine::Routine Board::CheckLifeCycle() {
    for (;;) {
        Check();
        if (NeedBlast) {
            ++currentCombo;
            if (saving_) GameRecord::NoteChain(currentCombo);
        } else {
            // The chain is over, or there was none.
            currentCombo = 0;
            UpdateDifficulty();
            CloseTurn();
            BoardStateChanged().Raise(BoardState::stable);
            if (AllEmpty()) CreateRandomJelGroup();
            if (AllOccupied() && !GameScreens::Current().ResultShown()) EndGame();
        }
        co_await engine::WaitUntil([this] { return NeedBlast; });
        co_await engine::WaitForSeconds(0.2f);

        BoardStateChanged().Raise(BoardState::animating);
        // One match id per pass, the smallest first; the others are found again by the next check.
        if (int b = SmallestMatchId(); b > 0) {
            for (Cell* c : cells)
                if (c->cellType == CellType::HasJelly && c->jelGroup) c->jelGroup->Blast(b);
            AddBlastScore();
            // The score is stored at once, so the cells are stored as they will be once this
            // blast is over, in the same commit: a kill now never replays a scored blast.
            SaveCells();
        }
        co_await engine::WaitUntil([this] { return IsSettled(); });
        SaveCells();
        NeedBlast = false;
    }
}

engine::Routine Board::MoveJelGroups(InputManager::Direction direction) {
    // The player plays this board's size: blocks stored outside it are gone from now on.
    if (!played_ && saving_) StoredGames::DropCellsOutside(boardSize.first);
    played_ = true;
    using D = InputManager::Direction;
    // Each row or column is visited from the edge the swipe points to, so groups close up toward
    // it in their order without passing one another.
    std::vector<Cell*> order = cells;
    static_assert(static_cast<int>(rules::Swipe::Down) == static_cast<int>(D::Down));
    auto key = [direction](const Cell* c) {
        return rules::VisitKey(c->gridPos.x, c->gridPos.y, static_cast<rules::Swipe>(direction));
    };
    std::sort(order.begin(), order.end(), [&](const Cell* a, const Cell* b) { return key(a) < key(b); });
    for (Cell* c : order) c->GetNewJelGroup(direction);
    BoardStateChanged().Raise(BoardState::animating);
    if (saving_) GameRecord::CountMove();

    co_await engine::WaitUntil([this] { return IsSettled(); });

    CreateRandomJelGroup();
    SaveCells();
    Check();
    if (NeedBlast) {
        // The life cycle takes over from the next frame and blasts.
        ++currentCombo;
        if (saving_) GameRecord::NoteChain(currentCombo);
        co_return;
    }
    if (AllOccupied() && !GameScreens::Current().ResultShown()) EndGame();
    currentCombo = 0;
    UpdateDifficulty();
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

void Board::UpdateDifficulty() {
    Level* level = Level::Instance();
    if (!level) return;
    std::optional<Difficulty> d = ChooseDifficulty(level->json, CurrentGame::score());
    if (!d) return;
    ActiveColorCount = d->colorCount;
    ActiveShapes = d->shapeTypes;
    ShapesPercents = d->shapePercents;
}

void Board::CreateRandomJelGroup() {
    std::vector<Cell*> empty;
    for (Cell* c : cells)
        if (c->cellType == CellType::Empty) empty.push_back(c);
    if (empty.empty()) return;
    Cell* chosen =
        empty[static_cast<std::size_t>(engine::app().random().Range(0, static_cast<int>(empty.size())))];
    chosen->Init(chosen->gridPos, nullptr, true);
}

Cell* Board::CellAt(GridPos p) const {
    int n = boardSize.first;
    if (p.x < 0 || p.y < 0 || p.x >= n || p.y >= n) return nullptr;
    std::size_t i = static_cast<std::size_t>(p.y * n + p.x);
    return i < cells.size() ? cells[i] : nullptr;
}

}  // namespace quartet
