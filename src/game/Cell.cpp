// Cell set-up from the store and the stored form of its group.
#include "game/Cell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "game/Board.h"
#include "game/CellRecord.h"
#include "game/GameConfig.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"

namespace quartet {

void Cell::Init(GridPos gridPosParam, const nlohmann::json* /*levelData*/, bool force) {
    gridPos = gridPosParam;
    const std::string key = CellKey(gridPos);
    std::string stored = engine::app().prefs().GetString(key, "");
    if (stored.empty() && !force) return;
    if (!force) {
        // Checked before any object is made, so a value with nothing usable leaves no group behind.
        ParsedCell parsed = ParseCellValue(stored);
        for (const std::string& problem : parsed.problems)
            engine::ReportLine() << "quartet: stored cell \"" << key << "\": " << problem;
        if (parsed.records.empty()) return;
    }
    engine::GameObject* object =
        engine::app().templates().Instantiate(GameConfig::JelGroupTemplate(), &gameObject());
    JelGroup* group = object ? object->GetComponent<JelGroup>() : nullptr;
    if (!group) return;
    cellType = CellType::HasJelly;
    jelGroup = group;
    if (force)
        group->Init(this);
    else
        group->InitFromSave(this);
}

std::string Cell::StoredValue() const {
    std::vector<CellRecord> records;
    if (cellType == CellType::HasJelly && jelGroup)
        for (const Jel* jel : jelGroup->jelList) {
            // A quit in the 0.2 s of a blast would otherwise store the thrown pieces beside the
            // ones growing into their quarters (up to six in a group), after the blast has
            // already been scored. The group is stored as it will be once the blast is over.
            if (!jel || (jel->rb && !jel->rb->isKinematic)) continue;
            records.push_back(
                {static_cast<int>(jel->size), jel->rotationIndex, jel->colorIndex, jel->reverseStick});
        }
    return FormatCellValue(records);
}

void Cell::Save() { engine::app().prefs().SetString(CellKey(gridPos), StoredValue()); }

void Cell::CheckMatch() {
    if (cellType == CellType::Empty || !jelGroup) return;
    Board* board = Board::Current();
    if (!board) return;
    std::vector<Cell*> neighbours;
    for (Cell* c : board->cells) {
        if (c == this || c->cellType != CellType::HasJelly || !c->jelGroup) continue;
        float dx = static_cast<float>(c->gridPos.x - gridPos.x);
        float dy = static_cast<float>(c->gridPos.y - gridPos.y);
        if (std::sqrt(dx * dx + dy * dy) == 1.0f) neighbours.push_back(c);
    }
    for (Cell* b : neighbours) {
        // The side of the neighbour's cell that faces this one.
        DirectionEnum facing = GetOppositeDirection(GetTouchDirection(b->gridPos));
        // A copy: matching only relabels pieces, but the lists must not shift under the loop.
        std::vector<Jel*> theirs = b->jelGroup->jelList;
        for (Jel* p : theirs) p->CheckMatch(jelGroup->jelList, facing);
    }
}

// Its own form beside rules::Slide: the group travels to this cell with a tween and an arrival
// haptic, one cell at a time as the board visits them in rules::VisitKey order.
void Cell::GetNewJelGroup(InputManager::Direction directionEnum) {
    if (cellType == CellType::HasJelly) return;
    Board* board = Board::Current();
    if (!board) return;

    using Dir = InputManager::Direction;
    DirectionEnum jelDirection;
    // Whether a cell lies upstream of this one, and which of two such cells is nearer.
    std::function<bool(const Cell&)> upstream;
    std::function<bool(const Cell&, const Cell&)> nearer;
    const GridPos me = gridPos;
    switch (directionEnum) {
        case Dir::Left:
            jelDirection = DirectionEnum::left;
            upstream = [me](const Cell& c) { return c.gridPos.y == me.y && c.gridPos.x > me.x; };
            nearer = [](const Cell& a, const Cell& b) { return a.gridPos.x < b.gridPos.x; };
            break;
        case Dir::Up:
            jelDirection = DirectionEnum::up;
            upstream = [me](const Cell& c) { return c.gridPos.x == me.x && c.gridPos.y < me.y; };
            nearer = [](const Cell& a, const Cell& b) { return a.gridPos.y > b.gridPos.y; };
            break;
        case Dir::Right:
            jelDirection = DirectionEnum::right;
            upstream = [me](const Cell& c) { return c.gridPos.y == me.y && c.gridPos.x < me.x; };
            nearer = [](const Cell& a, const Cell& b) { return a.gridPos.x > b.gridPos.x; };
            break;
        case Dir::Down:
            jelDirection = DirectionEnum::down;
            upstream = [me](const Cell& c) { return c.gridPos.x == me.x && c.gridPos.y > me.y; };
            nearer = [](const Cell& a, const Cell& b) { return a.gridPos.y < b.gridPos.y; };
            break;
        default:
            engine::ReportLine() << "quartet: GetNewJelGroup: directionEnum "
                                 << static_cast<int>(directionEnum) << " is not a swipe direction";
            return;
    }

    Cell* source = nullptr;
    for (Cell* c : board->cells)
        if (c->cellType == CellType::HasJelly && c->jelGroup && upstream(*c) &&
            (!source || nearer(*c, *source)))
            source = c;
    if (!source) return;

    JelGroup* group = source->jelGroup;
    source->cellType = CellType::Empty;
    source->jelGroup = nullptr;
    cellType = CellType::HasJelly;
    jelGroup = group;
    // Still drawn where it was; the slide below brings it to this cell's centre.
    group->gameObject().SetParent(&gameObject(), true);
    for (Jel* jel : group->jelList) jel->AnimateMove(jelDirection, true);
    group->owner = this;
    group->animatingActive = true;

    engine::Ref<Cell> target(this);
    engine::tweens::LocalMove(group->gameObject(), {0, 0, 0}, kSlideSpeed)
        ->SetSpeedBased()
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([target] {
            engine::app().haptics().Impact(engine::HapticImpact::Light);
            if (Cell* t = target.get())
                if (t->jelGroup) t->jelGroup->animatingActive = false;
        });
}

DirectionEnum Cell::GetTouchDirection(GridPos other) const {
    if (other.x == gridPos.x && other.y == gridPos.y + 1) return DirectionEnum::up;
    if (other.x == gridPos.x + 1 && other.y == gridPos.y) return DirectionEnum::right;
    if (other.x == gridPos.x - 1 && other.y == gridPos.y) return DirectionEnum::left;
    return DirectionEnum::down;
}

DirectionEnum Cell::GetOppositeDirection(DirectionEnum directionEnum) {
    return TurnClockwise(directionEnum, 2);
}

}  // namespace quartet
