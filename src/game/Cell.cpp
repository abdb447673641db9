// A cell: the groups placed and slid onto it, and the stored form of its group.
#include "game/Cell.h"

#include <algorithm>

#include "game/CellRecord.h"
#include "game/GameConfig.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"

namespace quartet {

void Cell::Init(GridPos gridPosParam, const GameConfig* configParam) {
    gridPos = gridPosParam;
    config = configParam;
}

void Cell::PlaceGroup(const rules::Pieces& pieces) {
    engine::GameObject* object =
        config ? engine::app().templates().Instantiate(config->jelGroupTemplate, &gameObject()) : nullptr;
    JelGroup* group = object ? object->GetComponent<JelGroup>() : nullptr;
    if (!group) return;
    cellType = CellType::HasJelly;
    jelGroup = group;
    group->owner = this;
    group->config = config;
    for (const rules::Piece& p : pieces)
        group->CreateJell(static_cast<JelSize>(p.size), p.rotation, p.color, p.reverse, false);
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

// The rules moved the group; it travels to this cell with a tween and an arrival haptic.
void Cell::GetNewJelGroup(Cell& sourceCell, InputManager::Direction directionEnum) {
    if (cellType == CellType::HasJelly || !sourceCell.jelGroup) return;
    using Dir = InputManager::Direction;
    DirectionEnum jelDirection = DirectionEnum::down;
    switch (directionEnum) {
        case Dir::Left:
            jelDirection = DirectionEnum::left;
            break;
        case Dir::Up:
            jelDirection = DirectionEnum::up;
            break;
        case Dir::Right:
            jelDirection = DirectionEnum::right;
            break;
        case Dir::Down:
            jelDirection = DirectionEnum::down;
            break;
    }
    Cell* source = &sourceCell;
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

}  // namespace quartet
