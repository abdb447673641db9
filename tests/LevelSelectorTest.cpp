// The level selector: one entry per level file, numbered by position, and choosing one stores it
// and restarts the game screen on it without touching the stored board or score.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ui/LevelSelector.h"
#include "ui/LevelSelectorItem.h"

using namespace quartet;

class LevelSelectorTest : public ScreensTest {
protected:
    std::vector<LevelSelectorItem*> Items() { return app().scene().FindAll<LevelSelectorItem>(); }
    LevelSelector* Selector() {
        auto all = app().scene().FindAll<LevelSelector>();
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(LevelSelectorTest, ListsOneEntryPerLevelFileInARowAndFadesTheVeilIn) {
    StartPlaying(3);
    TapButton("levels");
    auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->titleText->text, "LEVEL\n" + engine::FormatInt(i + 1));
        EXPECT_EQ(items[i]->index, i + 1);
        EXPECT_NE(ButtonWithId("level-" + engine::FormatInt(i + 1)), nullptr);
    }
    auto x = [](LevelSelectorItem* item) {
        return item->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
    };
    EXPECT_LT(x(items[0]), x(items[1]));
    EXPECT_LT(x(items[1]), x(items[2]));
    EXPECT_LT(Selector()->bgr->color.a, 0.7f) << "the veil fades in from clear";
    runner->StepSeconds(0.4f);
    EXPECT_NEAR(Selector()->bgr->color.a, 0.7f, 1e-4f);
    engine::Button* restart = ButtonWithId("restart-game");
    auto* rect = restart->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(engine::PointerInput::ButtonAt(app().scene(), rect->CanvasRect().Center()), nullptr)
        << "the veil covers the game screen";
}

TEST_F(LevelSelectorTest, ChoosingAnEntryStoresItAndRestartsOnThatLevel) {
    prefs().SetInt("score", 340);
    prefs().SetString("0,0", "2,0,2,False");
    StartPlaying(3);
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    TapButton("level-2");
    EXPECT_EQ(prefs().GetInt("SelectedLevelIndex"), 2);
    FinishTransition();
    auto& events = runner->analytics().events;
    EXPECT_EQ(events.back().event, "level_started");
    EXPECT_EQ(events.back().level, 2);
    EXPECT_EQ(prefs().GetInt("score"), 340);
    EXPECT_EQ(level().scoreText->text, "340");
    EXPECT_EQ(Selector(), nullptr);
}

TEST_F(LevelSelectorTest, CloseShrinksThePanelAndRemovesThePopup) {
    StartPlaying(2);
    LevelSelector::Show();
    runner->StepSeconds(0.4f);
    TapButton("close");
    runner->StepSeconds(0.35f);
    EXPECT_EQ(Selector(), nullptr);
    EXPECT_TRUE(Items().empty());
}
