// The centred grid placement.
#include "ui/GridLayoutGroupCentered.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace quartet {
namespace {

// Hidden and destroyed children take no cell, so the remaining ones close the gap.
std::vector<engine::GameObject*> ActiveChildren(const engine::GameObject& o) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* c : o.children())
        if (c->activeSelf() && !c->IsDestroyed()) out.push_back(c);
    return out;
}

}  // namespace

void GridLayoutGroupCentered::Layout() {
    std::vector<engine::GameObject*> children = ActiveChildren(gameObject());
    // Recorded before the early return, so an empty group is not laid out again on each update.
    laidOutCount_ = static_cast<int>(children.size());
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    // At least one column, which avoids dividing by zero, and no more than there are children, so
    // a single short row is still centred.
    const int columns = std::min(std::max(constraintCount, 1), count);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const engine::Vec2 pitch = cellSize + spacing;
    // The last column has no gap after it. Three cells of 100 with spacing 10 make 320, and their
    // centres fall at -110, 0 and 110.
    const float width = static_cast<float>(columns) * pitch.x - spacing.x;
    const float height = static_cast<float>(rows) * pitch.y - spacing.y;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        float x = -width / 2 + cellSize.x / 2 + static_cast<float>(column) * pitch.x;
        float rowOffset = static_cast<float>(row) * pitch.y;
        float y = startCorner == StartCorner::LowerLeft ? -height / 2 + cellSize.y / 2 + rowOffset
                                                        : height / 2 - cellSize.y / 2 - rowOffset;
        engine::GameObject* child = children[static_cast<std::size_t>(i)];
        if (auto* rect = child->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {x, y};
        else
            child->localPosition = {x, y, child->localPosition.z};
    }
}

void GridLayoutGroupCentered::OnUpdate() {
    // Only the number of active children is compared; after changing sizes, spacing or order, call
    // Layout directly.
    if (static_cast<int>(ActiveChildren(gameObject()).size()) != laidOutCount_) Layout();
}

}  // namespace quartet
