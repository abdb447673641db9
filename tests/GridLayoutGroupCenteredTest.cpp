// The centred grid: UI lists from the upper left, inactive children left out, re-laid when they
// change.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/GridLayoutGroupCentered.h"
#include "platform/Rendering.h"

using engine::GridLayoutGroupCentered;

// Lays four UI items out in a two-column grid, one of them inactive at first, and reads their
// positions after a frame, before and after it is switched on.
class GridLayoutGroupCenteredTest : public EngineTest {};

TEST_F(GridLayoutGroupCenteredTest, PlacesUiChildrenRowsDownFromTheUpperLeftSkippingInactiveOnes) {
    engine::GameObject& list = scene.CreateObject("List");
    auto& layout = list.AddComponent<GridLayoutGroupCentered>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 10};
    layout.constraintCount = 2;
    layout.startCorner = GridLayoutGroupCentered::StartCorner::UpperLeft;
    std::vector<engine::RectTransform*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(&scene.CreateObject("Item", &list).AddComponent<engine::RectTransform>());
    items[1]->gameObject().SetActive(false);
    Frames(1);
    // Two 100 x 50 columns and rows with gaps of 10 span 210 x 110 around the centre. The first
    // item's middle is therefore at x = -105 + 50 = -55 and y = 55 - 25 = 30, and the next column
    // is 110 further right.
    EXPECT_EQ(items[0]->anchoredPosition, (engine::Vec2{-55, 30}));
    EXPECT_EQ(items[2]->anchoredPosition, (engine::Vec2{55, 30}));
    EXPECT_EQ(items[3]->anchoredPosition, (engine::Vec2{-55, -30}));

    items[1]->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(items[1]->anchoredPosition, (engine::Vec2{55, 30}));
    EXPECT_EQ(items[2]->anchoredPosition, (engine::Vec2{-55, -30}));
}
