// LevelSelector: a popup listing the level files a page at a time, one row per level (its board
// size, its goal and stars, its best), the level in progress marked; choosing a row selects that
// level and restarts the game screen with it. The pages turn with their arrows; with the keys, the
// arrows move a focus ring from row to row and across pages, and Enter chooses the row it is on.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class LevelSelector : public engine::Component {
public:
    engine::Image* bgr = nullptr;
    engine::RectTransform* insideBgr = nullptr;
    engine::GameObject* contents = nullptr;
    std::string levelSelectorItemTemplate = "LevelSelectorItem";
    engine::Text* pageText = nullptr;  // "PAGE 2 / 13"
    engine::GameObject* previousPage = nullptr;
    engine::GameObject* nextPage = nullptr;
    engine::GameObject* focusRing = nullptr;

    // Rows a page holds at 360 x 640 with every text at least as tall as the HUD's BEST label.
    static constexpr int kPerPage = 8;

    static void Show();
    // The popup made from the "LevelSelector" template at the scene root, or nullptr without one.
    static LevelSelector* create();
    void ShowClass();
    void hideClass();

    // The page shown, from 0, and how many there are.
    int page() const { return page_; }
    int pageCount() const;
    void ShowPage(int page);
    // The page that lists level `level`, or -1 when it is not listed.
    int PageOf(int level) const;
    // The focus moves by `step` rows (a page turns with it); Enter chooses the focused row.
    void MoveFocus(int step);
    void ChooseFocused();
    // The level number of the focused row (0 without levels).
    int FocusedLevel() const;

    // The "LevelSelector" template: veil, panel, a column of rows, the page bar and a close control.
    static void BuildTemplate(engine::GameObject& root);

private:
    std::vector<int> levels_;  // the level numbers that exist, in order
    int inProgress_ = 0;
    int page_ = 0;
    int focus_ = 0;  // index into levels_
    void PlaceFocusRing();
};

}  // namespace quartet
