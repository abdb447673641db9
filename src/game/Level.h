// The game screen's controller: applies the stored switches, publishes the counters, picks the
// level file by the stored level index and hands its board size to the board. It also owns the
// stored level index, the configuration and the restart control, which asks before a new game.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "game/GameConfig.h"
#include "game/LevelGoal.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "state/CounterTexts.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace quartet {

class Board;
struct LevelFiles;

class Level : public engine::Component {
public:
    quartet::GameConfig _gameConfig;
    nlohmann::json json;
    Board* board = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* bestText = nullptr;
    engine::GameObject* comboParticleParent = nullptr;
    engine::Text* levelText = nullptr;    // "LEVEL k" on the level button
    engine::Text* messageText = nullptr;  // the problem line, in lines that fit its box below the board
    std::string problem;                  // the problem line shown, as said; "" when none
    engine::Vec2 problemBelowBoard;       // where the problem's box goes while a board is shown
    // "GAME OVER — TAP ↻ FOR A NEW GAME", shown once the result popup is closed on a full board.
    engine::GameObject* gameOverBanner = nullptr;  // the one line shown when no board can be built
    engine::Text* noticeText = nullptr;            // a banner when this play will not be kept
    engine::Text* ruleText = nullptr;  // the game's rule in one sentence, under the board or saved
    int levelNumber = 0;               // k of the file "Level k" this screen plays; 0 when none
    std::optional<LevelGoal> goal;     // the level's goal; none on an endless level

    // The screen's Level, or nullptr when none is alive.
    static Level* Instance();
    static int selectedIndex();
    static void SetSelectedIndex(int value);
    static void NextLevel();
    // The configuration of Instance(); a built-in one when there is no game screen. The board hands
    // its cells, groups and pieces the screen's own (Board::gameConfig).
    static const quartet::GameConfig& GameConfig();
    // The level number that stored index s plays with n level files (n > 0).
    static int LevelNumberFor(int s, int n);

    // ↻: asks before a game in play is given up; a finished game gives nothing up and starts again.
    void OnRestartClick();

    void OnCreate() override;
    void OnFirstFrame() override;
    // Keeps the saving notice true to the store, frame by frame.
    void OnUpdate() override;
    void OnDestroyed() override;

    // The problem line's box holds this many lines of this many characters at its size.
    static constexpr std::size_t kProblemLineWidth = 36, kProblemLines = 4;

    // One line on the screen and on stderr (after `where`, a file, when given).
    void ShowProblem(const std::string& line, const std::string& where);
    // The rule shows under the board until the player's first blast outside the tutorial.
    void ShowRule();
    void NoteBlast();
    void HideProblem();

private:
    void ShowSavingNotice();
    // Makes level k's game the one in progress, parking another level's under its own number.
    void TakeUpGameOf(int k, const LevelFiles& files);
    // The text that shows a counter, or nullptr.
    engine::Text* TextOf(Counter counter) const;
    void OnCounterShown(CounterShown& shown);
    void OnCounterCounted(const CounterCounted& counted);
};

}  // namespace quartet
