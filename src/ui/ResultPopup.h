// ResultPopup: the end of a game, and the moment a level's goal is reached. Its two cards sit above
// and below the board, so the board it speaks of stays in sight. The failure variant shows the final
// score counted up from 0, whether it beat the best and how close it came, the moves, the longest
// chain, the share of players the score beats and the coins the game banked; its restart wipes the
// stored board and score and reloads the level behind the scene transition. The success variant
// ("LEVEL COMPLETE") shows the stars earned; KEEP PLAYING goes on with the same board, NEXT LEVEL
// starts the next level's own game.
#pragma once

#include <array>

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

    // What the game did, and how close it came to the best ("1140 SHORT OF YOUR BEST").
    engine::Text* movesText = nullptr;
    engine::Text* chainText = nullptr;
    engine::Text* closeText = nullptr;
    // Why the game ended, and on the daily board which day's game it was; for the day's ranked
    // game, the rank the studio's server verified once it comes back (watched for while open).
    engine::Text* reasonText = nullptr;
    // On a daily game only: SHARE, beside RESTART, which moves over for it; its label says what
    // the last press did ("COPIED", "SHARED", "NOT SHARED").
    engine::GameObject* shareButton = nullptr;
    engine::Text* shareLabel = nullptr;
    engine::RectTransform* restartButton = nullptr;
    // The success variant's stars and the line under them.
    std::array<engine::Image*, 3> starImages{};
    engine::Text* goalText = nullptr;
    engine::Text* successStatsText = nullptr;
    int starsShown = 0;

    // The cards keep clear of the board: their inner edges lie this far from the screen's middle
    // (reference pixels; the board reaches kViewWidthShare of the 1080-px width, 475 each way).
    static constexpr float kCardInnerEdge = 505;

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
    // Failure: a new game on the same level. Success: KEEP PLAYING, the same board plays on.
    void OnRestartClick();
    // Daily games only: the game's text goes to the platform's share sheet (the clipboard on the desktop).
    void OnShareClick();
    // Success only: the next level's own game starts.
    void OnNextLevelClick();
    // The restart's path, also taken by a new game asked for mid-play and by ↻ on a finished game:
    // banks the game's coins (once per game), reports the level failed, wipes the stored board and
    // the game's record and reloads the level.
    static void EndAndRestart();
    void hideClass();

    // "1140 SHORT OF YOUR BEST (54%)", "YOUR BEST EQUALLED" or "YOUR BEST EVER".
    static std::string HowCloseToBest(int finalScore, int best, bool beaten);
    // The chain shown for a game: "×4", or "—" without a blast.
    static std::string ChainShown(int longest);

    // The number the popup's score text shows; writing it also stores it as the score, without
    // touching the game screen's score text.
    int tempScore() const;
    void SetTempScore(int value);

    // The "ResultPopup" template: veil, the two cards, both variants' areas, their controls.
    static void BuildTemplate(engine::GameObject& root);

    void OnUpdate() override;
    // The day's ranked game's line once its rank has come: "DAILY  ·  2027-01-02  ·  RANK #3".
    static std::string DailyLineWithRank(const std::string& date, int rank);

private:
    // The date ("YYYY-MM-DD") whose verified rank the popup waits for; "" when it waits for none.
    std::string rankDate_;
    int rankShown_ = 0;
    void StartCountUp(int to);
    void ShowFailure();
    void ShowSuccess();
    void KeepPlaying();
};

}  // namespace quartet
