// Group generation, restoring and colors.
#include "game/JelGroup.h"

#include <algorithm>

#include "game/Board.h"
#include "game/Cell.h"
#include "game/CellRecord.h"
#include "game/GameConfig.h"
#include "game/Jel.h"
#include "game/Level.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace quartet {
namespace {

// The difficulty the running board is at; the board's initial values when there is none.
struct DifficultyView {
    std::vector<int> shapes{1};
    std::vector<int> percents{100};
    int colorCount = 1;
};

DifficultyView CurrentDifficulty() {
    DifficultyView view;
    if (Level* level = Level::Instance())
        if (Board* board = level->board) {
            view.shapes = board->ActiveShapes;
            view.percents = board->ShapesPercents;
            view.colorCount = board->ActiveColorCount;
        }
    return view;
}

}  // namespace

int JelGroup::ChooseShapeIndex(const std::vector<int>& percents, int a) {
    int sum = 0;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        sum += percents[i];
        if (sum >= a) return static_cast<int>(i);
    }
    return -1;
}

void JelGroup::Init(Cell* ownerParam) {
    owner = ownerParam;
    DifficultyView difficulty = CurrentDifficulty();
    int a = engine::app().random().Range(0, 101);
    int i = ChooseShapeIndex(difficulty.percents, a);
    // A level with fewer types than percentages leaves the group empty rather than reading past
    // the list.
    if (i < 0 || i >= static_cast<int>(difficulty.shapes.size())) return;
    CreateJelGroup(difficulty.shapes[static_cast<std::size_t>(i)]);
}

void JelGroup::CreateJelGroup(int blockType) {
    auto& random = engine::app().random();
    auto piece = [this](int quarter, int color) {
        CreateJell(JelSize::mini, ((quarter % 4) + 4) % 4, color, false, false);
    };
    int c = GetColor();
    switch (blockType) {
        case 1:
            for (int q = 0; q < 4; ++q) piece(q, c);
            break;
        case 2:
            if (random.Range(0, 2) == 0) {
                piece(0, c);
                piece(1, c);
                int d = GetColor();
                piece(2, d);
                piece(3, d);
            } else {
                // Drawn while the group is still empty, so it may repeat c.
                int d = GetColor();
                piece(0, d);
                piece(1, c);
                piece(2, c);
                piece(3, d);
            }
            break;
        case 3: {
            int r = random.Range(0, 4);
            piece(r, c);
            piece(r + 1, c);
            piece(r + 2, GetColor());
            piece(r + 3, GetColor());
            break;
        }
        case 4:
            piece(0, c);
            piece(1, GetColor());
            piece(2, GetColor());
            piece(3, GetColor());
            break;
        default:
            break;
    }
}

void JelGroup::InitFromSave(Cell* ownerParam) {
    owner = ownerParam;
    if (!owner) return;
    std::string value = engine::app().prefs().GetString(CellKey(owner->gridPos), "");
    for (const CellRecord& r : ParseCellValue(value).records)
        CreateJell(static_cast<JelSize>(r.size), r.rotation, r.color, r.reverse, false);
}

Jel* JelGroup::CreateJell(JelSize size, int rotationIndex, int colorIndex, bool isReverse, bool animate) {
    engine::GameObject* object =
        engine::app().templates().Instantiate(GameConfig::JelTemplate(), &gameObject());
    if (!object) return nullptr;
    Jel* jel = object->GetComponent<Jel>();
    if (!jel) return nullptr;
    if (colorIndex == -1) colorIndex = GetColor();
    if (animate) {
        engine::tweens::LocalMove(*object, {0, 0, 0.5f}, 0);
        engine::tweens::NewSequence()->AppendInterval(0.3f)->Append(
            engine::tweens::LocalMove(*object, {0, 0, 0}, 0.3f));
    }
    jel->Init(this, size, colorIndex, rotationIndex, isReverse);
    jelList.push_back(jel);
    ++jelCount;
    return jel;
}

int JelGroup::GetColor() {
    int inPlay = std::clamp(CurrentDifficulty().colorCount, 1, static_cast<int>(UsableColors.size()));
    std::vector<int> candidates;
    for (int i = 0; i < inPlay; ++i) {
        int color = UsableColors[static_cast<std::size_t>(i)];
        bool taken =
            std::any_of(jelList.begin(), jelList.end(), [color](Jel* j) { return j->colorIndex == color; });
        if (!taken) candidates.push_back(color);
    }
    // Every color in play is already in the group: repeat the first rather than index nothing.
    if (candidates.empty()) return UsableColors[0];
    return candidates[static_cast<std::size_t>(
        engine::app().random().Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace quartet
