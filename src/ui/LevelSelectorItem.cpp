// A level selector row.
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

// Fills one row of the level list and carries out its choice. Describe writes the detail line and
// ShowGoal appends to that same text, so Describe has to come first. A click passes on the number
// Init stored. Choose is static, so the result popup can use it for the next level without a row;
// it silences the board, switches the stored games, stores the selection and reloads, in that
// order.
void LevelSelectorItem::Init(int _index) {
    titleText->text = "LEVEL\n" + engine::FormatInt(_index);
    index = _index;
    if (auto* button = GetComponent<engine::Button>()) button->id = "level-" + engine::FormatInt(_index);
}

void LevelSelectorItem::Describe(int boardSize, int best, bool inProgress) {
    if (detailText)
        detailText->text = boardSize > 0 ? engine::FormatInt(boardSize) + "x" + engine::FormatInt(boardSize)
                                         : "CAN'T BE PLAYED";
    if (bestText) bestText->text = boardSize > 0 ? "BEST " + engine::FormatInt(best) : "";
    // Marking is one way: a call with inProgress false leaves the colours alone and doesn't undo
    // an earlier mark.
    if (!inProgress) return;
    if (background) background->color = kInProgressColor;
    for (engine::Text* t : {titleText, detailText, bestText})
        if (t) t->color = kInProgressText;
}

void LevelSelectorItem::ShowGoal(const std::optional<LevelGoal>& goal, int stars) {
    for (std::size_t i = 0; i < starImages.size(); ++i) {
        if (!starImages[i]) continue;
        starImages[i]->gameObject().SetActive(goal.has_value());
        // With 2 stars, images 0 and 1 are lit and image 2 is off.
        starImages[i]->sprite = static_cast<int>(i) < stars ? "star-on" : "star-off";
    }
    // The text Describe left serves as the flag: a level that can't be played gets no goal.
    if (!detailText || detailText->text == "CAN'T BE PLAYED") return;
    // Appends, so each ShowGoal needs a fresh Describe before it, or the goal would stand there
    // twice.
    detailText->text += goal ? "  GOAL " + engine::FormatInt(goal->score) : "  ENDLESS";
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
    // The old selection was needed above to find the game in progress, so it changes only after
    // the switch. Without an index the level number is stored.
    Level::SetSelectedIndex(index > 0 ? index : chosen);
    SceneTransition::Reload(0);
}

void LevelSelectorItem::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {900, 150};
    engine::Image& background = AddImage(root, kQuietButtonColor, 40);
    auto& item = root.AddComponent<LevelSelectorItem>();
    item.background = &background;
    // The number in big type under a small LEVEL: the row is found by it.
    item.titleText = &AddText(UiObject(root, "Title", {-345, 0}, {190, 140}), "LEVEL\n", 50);
    item.detailText = &AddText(UiObject(root, "Detail", {10, 32}, {460, 60}), "", kSmallestText,
                               kOnPanel.text, engine::TextAlign::Left);
    item.bestText = &AddText(UiObject(root, "Best", {10, -34}, {460, 60}), "", kSmallestText,
                             kOnPanel.softText, engine::TextAlign::Left);
    // The stars stand at x 280, 346 and 412; the last ends at 443, inside the row's half width of
    // 450.
    for (int i = 0; i < 3; ++i)
        item.starImages[static_cast<std::size_t>(i)] =
            &AddSprite(UiObject(root, "Star", {280.0f + static_cast<float>(i) * 66, 0}, {62, 62}), "star-off",
                       engine::Color{1, 1, 1, 1});
    engine::Ref<LevelSelectorItem> self(&item);
    root.AddComponent<engine::Button>().onClick = [self] {
        if (self) self->OnClick();
    };
}

}  // namespace quartet
