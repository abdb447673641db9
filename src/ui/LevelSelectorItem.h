// LevelSelectorItem: one row of the level selector; choosing it selects its level and restarts the
// game screen with it.
#pragma once

#include <array>
#include <optional>

#include "game/LevelGoal.h"
#include "platform/Component.h"
#include "platform/Rendering.h"
#include "ui/ScreenParts.h"

namespace quartet {

class LevelSelectorItem : public engine::Component {
public:
    engine::Text* titleText = nullptr;
    engine::Text* detailText = nullptr;  // the board size and the goal
    engine::Text* bestText = nullptr;
    engine::Image* background = nullptr;
    std::array<engine::Image*, 3> starImages{};
    int index = 0;  // the level number it selects, from 1

    // Titles the entry "LEVEL\n<_index>" and names its control "level-<_index>".
    void Init(int _index);
    // Shows "NxN" and "BEST b" (or that the level can't be played, boardSize 0) and marks the level
    // in progress: a light row in dark ink.
    void Describe(int boardSize, int best, bool inProgress);
    // Adds "GOAL S" and the stars earned, or "ENDLESS" without a goal.
    void ShowGoal(const std::optional<LevelGoal>& goal, int stars);
    // Chooses this entry's level (Choose below).
    void OnClick();
    // Parks the game in progress under its level, brings back level `level`'s game, selects it (as
    // stored index `index`, `level` unless given) and restarts the game screen on it.
    static void Choose(int level, int index = 0);

    static constexpr engine::Color kInProgressColor = palette::kCurrentRow;
    static constexpr engine::Color kInProgressText = palette::kInk;
    // Every text of a row is at least as tall as the HUD's BEST label.
    static constexpr float kSmallestText = 44;

    // The "LevelSelectorItem" template: a rounded row with the title, two lines and three stars.
    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace quartet
