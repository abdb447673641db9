// LevelSelectorItem: one entry of the level selector; choosing it selects its level and restarts
// the game screen with it.
#pragma once

#include "platform/Component.h"
#include "platform/Rendering.h"
#include "ui/ScreenParts.h"

namespace quartet {

class LevelSelectorItem : public engine::Component {
public:
    engine::Text* titleText = nullptr;
    engine::Text* detailText = nullptr;  // the board size and the level's best score
    engine::Image* background = nullptr;
    int index = 0;  // the level number it selects, from 1

    // Titles the entry "LEVEL\n<_index>" and names its control "level-<_index>".
    void Init(int _index);
    // Shows "NxN  BEST b" (or that the level can't be played, boardSize 0) and marks the level in
    // progress.
    void Describe(int boardSize, int best, bool inProgress);
    // Chooses this entry's level (Choose below).
    void OnClick();
    // Parks the game in progress under its level, brings back level `level`'s game, selects it (as
    // stored index `index`, `level` unless given) and restarts the game screen on it.
    static void Choose(int level, int index = 0);

    static constexpr engine::Color kInProgressColor = screen::kOnPanel.button;

    // The "LevelSelectorItem" template: a rounded button with a two-line title.
    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace quartet
