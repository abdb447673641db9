// Watching a replay code: its swipes played one by one on the game screen's own board, through the
// input's own swipe, at a player's pace, while the player's swipes move nothing. A bar over the
// foot of the screen (it covers the level and restart controls, which would leave the replay's
// board) says where the replay is and holds its controls: pause, one swipe, the speed and close.
// The window's keys reach them by id: Space, the right arrow or '.', '+' and '-', 1 to 4, Escape.
// Escape ends the watch even while a popup shows.
#pragma once

#include <functional>
#include <string>

#include "game/rules/ReplayCode.h"
#include "platform/Component.h"

namespace engine {
class App;
class Text;
}  // namespace engine

namespace quartet {

class Board;

class ReplayWatch : public engine::Component {
public:
    // The speeds, as multiples of the game's own pace: its clock's hurry and the gaps between swipes.
    static constexpr float kSpeeds[] = {1, 2, 4, 8};
    static constexpr int kSpeedCount = 4;
    // A player's pause between a settled board and the next swipe, at the first speed (real time).
    static constexpr float kGapSeconds = 0.45f;
    // How long a reached goal's LEVEL COMPLETE shows before the replay keeps playing, as its player did.
    static constexpr float kGoalSeconds = 1.5f;

    // Adds the watch, a lasting object, to the app's scene (the game scene loaded, its board not
    // yet built). `title` names the game ("LEVEL 3", "DAILY 2027-01-02"); `close` is what the
    // close control (and Escape) does, `closeLabel` what it says: quit the window, or go back to
    // the player's own game.
    static ReplayWatch& Start(engine::App& app, rules::Replay replay, std::string title,
                              std::function<void()> close, const std::string& closeLabel = "CLOSE");
    // The watch of the app, or nullptr.
    static ReplayWatch* Instance();

    void OnUpdate() override;
    void OnDestroyed() override;

    void TogglePause();
    // Pauses, and plays the next swipe once the board is ready.
    void Step();
    // Speed index 0 to kSpeedCount - 1.
    void SetSpeed(int index);
    void Faster() { SetSpeed(speed_ + 1); }
    void Slower() { SetSpeed(speed_ - 1); }

    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    std::size_t played() const { return next_; }
    // Every swipe has been played and the board has come to rest after the last one.
    bool Finished() const;
    // The board the replay played on has gone (the scene was reloaded): nothing more is played.
    bool Left() const { return left_; }
    // The status line, as shown.
    std::string Status() const;

private:
    // The board is at rest for a swipe, as the player's swipe needs it.
    bool BoardReady() const;
    // A popup other than the replay's own LEVEL COMPLETE holds the screen: the replay waits.
    bool PopupOpen() const;
    // A reached goal's popup shows: after a moment it is closed with KEEP PLAYING, if swipes remain.
    bool KeepPlayingPastGoal();
    void PlayNext();
    void Show();

    rules::Replay replay_;
    std::string title_;
    std::function<void()> close_;
    std::size_t next_ = 0;
    bool paused_ = false;
    bool stepOnce_ = false;
    int speed_ = 0;
    float wait_ = 0;       // real seconds still to wait before the next swipe
    float goalShown_ = 0;  // real seconds the LEVEL COMPLETE popup has shown
    bool left_ = false;
    engine::Ref<Board> board_;
    engine::Text* status_ = nullptr;
    engine::Text* pauseLabel_ = nullptr;
    engine::Text* speedLabel_ = nullptr;
};

}  // namespace quartet
