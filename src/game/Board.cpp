// Board set-up, difficulty and the random spawn.
#include "game/Board.h"

#include <algorithm>
#include <cmath>

#include "game/Cell.h"
#include "game/Difficulty.h"
#include "game/GameConfig.h"
#include "game/Level.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "state/CurrentGame.h"
#include "ui/FTUE.h"
#include "ui/GridLayoutGroupCentered.h"

namespace quartet {
namespace {

struct BoardEvents {
    engine::Event<BoardState> stateChanged;
};

// The prepared board of the tutorial: two blocks of color 1 and two of color 2.
constexpr const char* kTutorialColor1 = "0,0,1,False-0,1,1,False-0,2,1,False-0,3,1,False";
constexpr const char* kTutorialColor2 = "0,0,2,False-0,1,2,False-0,2,2,False-0,3,2,False";

constexpr float kAspect = 1080.0f / 1920.0f;

}  // namespace

engine::Event<BoardState>& Board::BoardStateChanged() {
    return engine::app().Static<BoardEvents>().stateChanged;
}

Board* Board::Current() {
    Level* level = Level::Instance();
    return level ? level->board : nullptr;
}

void Board::Init(int n) {
    boardSize = {n, n};
    UpdateDifficulty();

    if (!FTUE::FtueDone()) {
        auto& prefs = engine::app().prefs();
        prefs.SetString("3,2", kTutorialColor1);
        prefs.SetString("1,2", kTutorialColor1);
        prefs.SetString("0,0", kTutorialColor2);
        prefs.SetString("0,3", kTutorialColor2);
    }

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
        if (auto* layout = boardGrid->GetComponent<GridLayoutGroupCentered>()) {
            layout->constraintCount = std::max(n, 1);
            layout->Layout();
        }

    if (std::all_of(cells.begin(), cells.end(), [](Cell* c) { return c->cellType == CellType::Empty; }))
        CreateRandomJelGroup();

    // The life-cycle routine (CheckLifeCycle) is started here once it exists; until then nothing
    // checks, blasts or announces a board state.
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
