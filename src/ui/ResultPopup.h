// ResultPopup: the game-over screen. It shows the final score counted up from 0, the best score,
// the share of players the score beats and the coins earned; its restart control banks the coins,
// wipes the stored board and score (after a failure) and reloads the level behind the scene
// transition. A success variant shows its own area and no figures.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Rendering.h"

namespace quartet {

class ResultPopup : public engine::Component {
public:
    engine::Image* bgr = nullptr;
    engine::Color bestScoreColor{0.98f, 0.72f, 0.20f, 1};
    engine::Image* bestScoreBgr = nullptr;
    engine::RectTransform* insideBgr = nullptr;
    engine::Text* successTitleText = nullptr;
    engine::Text* failTitleText = nullptr;
    engine::Text* earnedText = nullptr;
    engine::Text* beatPercentage = nullptr;
    engine::Text* highScore = nullptr;  // may be absent
    engine::Text* score = nullptr;
    engine::Text* scoreTitle = nullptr;  // may be absent
    engine::GameObject* successArea = nullptr;
    engine::GameObject* failArea = nullptr;
    int earnedCoins = 0;
    bool success = false;

    // A result popup is open. Lives for the whole run of the app.
    static bool IsActive();
    static void SetIsActive(bool value);
    // Delay in seconds of the opening tweens; 0 until the tutorial sets it.
    static float appearDelay();
    static void SetAppearDelay(float value);

    static void Show(bool _success);
    // The popup made from the "ResultPopup" template at the scene root, or nullptr without one.
    static ResultPopup* create();
    void ShowClass(bool _success);
    // The share of players, in percent (1 to 99), that a score beats.
    static double CalculatePercentile(int score);
    void OnRestartClick();
    // The restart's path, also taken by a new game asked for mid-play: banks `coins`, reports the
    // level completed or failed (then wipes the stored board and score) and reloads the level.
    static void EndAndRestart(bool completed, int coins);
    void hideClass();

    // The number the popup's score text shows; writing it also stores it as the score, without
    // touching the game screen's score text.
    int tempScore() const;
    void SetTempScore(int value);

    // The "ResultPopup" template: veil, panel, both variants' areas, restart and close controls.
    static void BuildTemplate(engine::GameObject& root);

private:
    void StartCountUp(int to);
};

}  // namespace quartet
