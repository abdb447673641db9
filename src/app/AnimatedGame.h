// The animated game screen of a headless runner behind the game driver: swipes are 300-px drags
// from the screen centre, as a player's, and readiness follows the board's own announcements. A
// level's goal does not stop it: it keeps playing, as the rules alone do.
#pragma once

#include <memory>
#include <optional>

#include "app/GameDriver.h"
#include "game/BoardState.h"
#include "platform/Math.h"

namespace engine {
class HeadlessRunner;
}

namespace quartet {

class AnimatedGame : public GameDriver {
public:
    // Longest wait, in game time, for a board to become ready or a control to show; a chain that
    // is still blasting gets another.
    static constexpr float kMaxWait = 10.0f;

    // The runner must have the game registered (RegisterQuartet); it outlives the driver.
    explicit AnimatedGame(engine::HeadlessRunner& runner);

    bool Start() override;
    bool Ready() const override;
    bool GameOver() const override;
    bool Swipe(rules::Swipe swipe) override;
    bool Restart() override;

    // Frames until the board is ready or the game is over; false when neither came in time.
    bool Settle();
    // A drag by `delta` pixels from the screen centre, whatever state the board is in.
    void Drag(engine::Vec2 delta);
    // Until the board announces again it counts as busy (a restart whose old board still shows
    // during the fade).
    void Forget() { lastState_.reset(); }
    // The last announcement of the board showing; nothing before its first.
    std::optional<BoardState> LastState() const;

    static engine::Vec2 DragOf(rules::Swipe swipe);
    // A player driving the game from outside plays on past a level's goal: an open LEVEL COMPLETE
    // is answered with KEEP PLAYING. True when it was.
    bool KeepPlayingPastTheGoal();

private:
    bool AnnouncedByCurrentBoard() const;

    engine::HeadlessRunner& runner_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::optional<BoardState> lastState_;
    // The board that announced it: during a reload the old board still shows but speaks no more.
    std::weak_ptr<void> announcedBy_;
};

}  // namespace quartet
