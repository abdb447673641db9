// StatsPopup: the STATS screen. Games played, their average score and longest chain; each level's
// best and stars; the daily results of the last four weeks, a square a day, with the current and the
// longest streak. Filled from the store when it opens; reached from the game screen's STATS control.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class StatsPopup : public engine::Component {
public:
    static constexpr int kDaysShown = 28;  // four rows of seven, the oldest top left, today last
    static constexpr int kLevelRows = 12;  // two columns of six

    // One level's cell: its number, its stars (hidden on an endless level) and its best.
    struct LevelCell {
        engine::GameObject* root = nullptr;
        engine::Text* number = nullptr;
        std::array<engine::Image*, 3> stars{};
        engine::Text* best = nullptr;
        int level = 0;
        std::optional<int> starsShown;  // nothing on an endless level
    };

    engine::Image* bgr = nullptr;
    engine::RectTransform* insideBgr = nullptr;
    engine::Text* gamesText = nullptr;
    engine::Text* averageText = nullptr;
    engine::Text* chainText = nullptr;
    std::array<LevelCell, kLevelRows> levelCells{};
    engine::Text* moreLevelsText = nullptr;  // the levels beyond the cells, counted
    std::array<engine::Image*, kDaysShown> days{};
    engine::Image* todayRing = nullptr;
    engine::Text* streakText = nullptr;
    // The result of each day shown, in the squares' order; nothing on a day without one.
    std::array<std::optional<int>, kDaysShown> results{};

    static void Show();
    // The open STATS screen, or nullptr.
    static StatsPopup* Open();
    // Writes what the store holds into the texts, stars and squares.
    void Fill();
    void Hide();

    // The "StatsPopup" template: veil, panel, the figures, the level cells, the days and a close control.
    static void BuildTemplate(engine::GameObject& root);

private:
    bool closing_ = false;
};

}  // namespace quartet
