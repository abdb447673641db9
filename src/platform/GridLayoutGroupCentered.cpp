// The centred grid placement.
#include "platform/GridLayoutGroupCentered.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace engine {
namespace {

std::vector<GameObject*> ActiveChildren(const GameObject& o) {
    std::vector<GameObject*> out;
    for (GameObject* c : o.children())
        if (c->activeSelf() && !c->IsDestroyed()) out.push_back(c);
    return out;
}

}  // namespace

void GridLayoutGroupCentered::Layout() {
    std::vector<GameObject*> children = ActiveChildren(gameObject());
    // Recorded before the early return, so that an empty grid also counts as laid out and OnUpdate
    // does not repeat the work.
    laidOutCount_ = static_cast<int>(children.size());
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    // At least one column, to avoid dividing by zero, and no more than there are children, so that
    // a single short row is still centred: 3 children with constraintCount 5 give 3 columns.
    const int columns = std::min(std::max(constraintCount, 1), count);
    // Rounds up, so a partly filled last row counts: 7 children in 3 columns make (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 pitch = cellSize + spacing;
    // A pitch includes one gap, and the last column has none after it. Three cells of 1 with
    // spacing 0.5 are 3 * 1.5 - 0.5 = 4 wide, which puts the centres at -1.5, 0 and 1.5.
    const float width = static_cast<float>(columns) * pitch.x - spacing.x;
    const float height = static_cast<float>(rows) * pitch.y - spacing.y;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        float x = -width / 2 + cellSize.x / 2 + static_cast<float>(column) * pitch.x;
        float rowOffset = static_cast<float>(row) * pitch.y;
        float y = startCorner == StartCorner::LowerLeft ? -height / 2 + cellSize.y / 2 + rowOffset
                                                        : height / 2 - cellSize.y / 2 - rowOffset;
        GameObject* child = children[static_cast<std::size_t>(i)];
        if (auto* rect = child->GetComponent<RectTransform>())
            rect->anchoredPosition = {x, y};
        else
            child->localPosition = {x, y, child->localPosition.z};
    }
}

void GridLayoutGroupCentered::OnUpdate() {
    // Compares only the count, which starts at -1, so the first update lays out if nothing has
    // called Layout before.
    if (static_cast<int>(ActiveChildren(gameObject()).size()) != laidOutCount_) Layout();
}

}  // namespace engine
