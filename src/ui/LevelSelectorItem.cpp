// A level selector entry.
#include "ui/LevelSelectorItem.h"

#include <limits>

#include "game/Board.h"
#include "game/Level.h"
#include "game/LevelFiles.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "state/StoredGames.h"
#include "ui/SceneTransition.h"
#include "ui/ScreenParts.h"

namespace quartet {

void LevelSelectorItem::Init(int _index) {
    titleText->text = "LEVEL\n" + engine::FormatInt(_index);
    index = _index;
    if (auto* button = GetComponent<engine::Button>()) button->id = "level-" + engine::FormatInt(_index);
}

void LevelSelectorItem::Describe(int boardSize, int best, bool inProgress) {
    if (detailText)
        detailText->text = boardSize > 0 ? engine::FormatInt(boardSize) + "x" + engine::FormatInt(boardSize) +
                                               "  BEST " + engine::FormatInt(best)
                                         : "CAN'T BE PLAYED";
    if (background && inProgress) background->color = kInProgressColor;
}

void LevelSelectorItem::OnClick() { Choose(index); }

void LevelSelectorItem::Choose(int chosen, int index) {
    Level* level = Level::Instance();
    Board* board = level ? level->board : nullptr;
    // The level whose game is live, even when its file has gone since it started.
    const int inProgress = StoredGames::LevelInProgress(
        LevelFiles::Find(engine::app().resources()).NumberFor(Level::selectedIndex()));
    // The board going away must not write its cells over the game brought back.
    if (board) board->StopSaving();
    // Until a move is played on a board, the cells stored outside it stay with its game.
    const bool played = board && !board->cells.empty() && board->Played();
    StoredGames::Switch(inProgress, played ? board->boardSize.first : std::numeric_limits<int>::max(),
                        chosen);
    Level::SetSelectedIndex(index > 0 ? index : chosen);
    SceneTransition::Reload(0);
}

void LevelSelectorItem::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {180, 160};
    engine::Image& background = AddImage(root, kQuietButtonColor, 40);
    auto& item = root.AddComponent<LevelSelectorItem>();
    item.background = &background;
    item.titleText = &AddText(UiObject(root, "Title", {0, 18}, {180, 110}), "LEVEL\n", 40);
    item.detailText = &AddText(UiObject(root, "Detail", {0, -56}, {176, 36}), "", 24, kOnPanel.softText);
    engine::Ref<LevelSelectorItem> self(&item);
    root.AddComponent<engine::Button>().onClick = [self] {
        if (self) self->OnClick();
    };
}

}  // namespace quartet
