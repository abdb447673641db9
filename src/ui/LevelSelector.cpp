// The level selector: its opening, its entries and its closing.
#include "ui/LevelSelector.h"

#include "game/Level.h"
#include "game/LevelFile.h"
#include "game/LevelFiles.h"
#include "game/LevelNumber.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroupCentered.h"
#include "platform/Tweens.h"
#include "state/StoredGames.h"
#include "ui/LevelSelectorItem.h"
#include "ui/ScreenParts.h"

namespace quartet {

namespace {
constexpr int kColumns = 4;

// The side of level k's board, or 0 when its file cannot be played.
int BoardSizeOf(int k) {
    std::optional<std::string> text =
        engine::app().resources().LoadText("Levels/Level " + engine::FormatInt(k));
    if (!text) return 0;
    engine::Result<nlohmann::json> level = ParseAndValidateLevel(*text);
    return level ? ReadLevelNumber((*level)["boardSize"]).value_or(0) : 0;
}
}  // namespace

void LevelSelector::Show() {
    if (LevelSelector* selector = create()) selector->ShowClass();
}

LevelSelector* LevelSelector::create() { return screen::CreatePopup<LevelSelector>("LevelSelector"); }

void LevelSelector::ShowClass() {
    insideBgr->gameObject().localScale = {0, 0, 0};
    bgr->color = {0, 0, 0, 0};
    engine::tweens::Fade(*bgr, 0.7f, 0.2f)->SetUpdate(true);
    screen::OpenPanel(*insideBgr);

    // One entry per level file that exists, by its number.
    const LevelFiles files = LevelFiles::Find(engine::app().resources());
    const int inProgress = StoredGames::LevelInProgress(files.NumberFor(Level::selectedIndex()));
    for (int i : files.numbers) {
        engine::GameObject* entry =
            engine::app().templates().Instantiate(levelSelectorItemTemplate, contents);
        if (!entry) break;
        if (auto* item = entry->GetComponent<LevelSelectorItem>()) {
            item->Init(i);
            item->Describe(BoardSizeOf(i), StoredGames::BestOf(i, inProgress), i == inProgress);
        }
    }
    if (auto* layout = contents->GetComponent<engine::GridLayoutGroupCentered>()) layout->Layout();
}

void LevelSelector::hideClass() { screen::ClosePopup(*this, *insideBgr); }

void LevelSelector::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    MakePopupCanvas(root);
    auto& selector = root.AddComponent<LevelSelector>();
    selector.bgr = &AddVeil(root, 0);

    engine::GameObject& panel = AddPanel(root, {960, 1400});
    selector.insideBgr = panel.GetComponent<engine::RectTransform>();
    AddText(UiObject(panel, "Title", {0, 580}, {700, 110}), "LEVELS", 84);

    engine::GameObject& grid = UiObject(panel, "contents", {0, -40}, {880, 1160});
    auto& layout = grid.AddComponent<engine::GridLayoutGroupCentered>();
    layout.cellSize = {180, 160};
    layout.spacing = {36, 36};
    layout.constraintCount = kColumns;
    layout.startCorner = engine::GridLayoutGroupCentered::StartCorner::UpperLeft;
    selector.contents = &grid;

    engine::Ref<LevelSelector> self(&selector);
    AddCloseButton(panel).onClick = [self] {
        if (self) self->hideClass();
    };
}

}  // namespace quartet
