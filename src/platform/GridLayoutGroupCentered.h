// Places the active children of its object cell by cell in a grid centred on the object:
// `constraintCount` columns, rows going up from the lower left (the board) or down from the upper
// left (UI lists). World children get their local x and y, UI children their anchored position.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class GridLayoutGroupCentered : public Component {
public:
    enum class StartCorner { LowerLeft, UpperLeft };

    Vec2 cellSize{1, 1};
    Vec2 spacing{0, 0};
    int constraintCount = 1;
    StartCorner startCorner = StartCorner::LowerLeft;

    // Places the children now; call it after adding or removing children.
    void Layout();
    // Lays out again when the set of active children has changed.
    void OnUpdate() override;

private:
    int laidOutCount_ = -1;
};

}  // namespace engine
