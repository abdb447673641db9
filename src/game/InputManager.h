// Swipe input: turns one pointer drag into one swipe direction and starts the board's move with it,
// but only while the board's last announcement was `stable`. A swipe made while the board is busy
// waits in a short queue and is played, in order, the moment the board is ready, as if made then;
// the queue holds a few swipes and forgets one that has waited too long, so a long chain never
// lets a stale burst loose. While a swipe waits the board catches up: the game's clock runs faster,
// so the running move's slides, blast passes and growth end sooner; nothing else about the move
// changes. While the tutorial runs, the direction goes to the tutorial instead, at its own pace.
#pragma once

#include <deque>
#include <optional>

#include "game/BoardState.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Swipe.h"

namespace quartet {

class InputManager : public engine::Component, public engine::DragReceiver {
public:
    // The swipe's one type, as the rules take it (numbered unlike the cell sides of DirectionEnum).
    using Direction = engine::Swipe;

    // The swipe of the drag so far; none until it passes the threshold.
    std::optional<Direction> direction;
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    float swipeThreshold = 100;
    bool draggingStarted = false;
    bool isActive = true;

    // Swipes made while the board was busy, oldest first, with the real time they were made.
    struct PendingSwipe {
        Direction direction = Direction::Left;
        double madeAt = 0;
    };
    std::deque<PendingSwipe> pending;
    // Players of the genre press four to eight times a second: eight hold a second of the
    // quickest presses, and a swipe two seconds old is no longer what the player means. 0 drops
    // every swipe made while the board is busy.
    std::size_t maxPending = 8;
    static constexpr double kPendingSeconds = 2.0;
    // How much faster the game's clock runs while a swipe waits; 1 leaves it alone. Three times keeps
    // up with a swipe every 0.15 s on level 1 (twice falls behind at that pace), and a slide still
    // shows as a slide. Each further swipe waiting adds kCatchUpStep, up to kMostHurry, so a burst
    // at eight a second mid-game (long chains, a fuller board) is caught up before it is forgotten.
    float catchUpScale = 3;
    static constexpr float kCatchUpStep = 1.5f;
    static constexpr float kMostHurry = 8;
    // The clock's hurry while no swipe waits: 1 for the player; a replay being watched faster raises it.
    float restHurry = 1;
    // False while a replay plays the board: the player's drags and keys swipe nothing.
    bool playerSwipes = true;

    // The newest input component, or nullptr when none lives.
    static InputManager* Instance();

    // The swipe of a drag by (dx, dy) pixels, y up: none up to the threshold; the vertical wins a tie.
    static std::optional<Direction> DirectionOf(engine::Vec2 delta, float threshold);

    void OnCreate() override;
    void OnDestroyed() override;
    void OnBoardStateChanged(BoardState state);
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    // Plays the oldest waiting swipe once the board is ready.
    void OnUpdate() override;
    // A swipe on a ready board: the move (or the tutorial's turn), as the player's swipe plays it.
    void Play(Direction swipe);

private:
    void ForgetStale();
    // A swipe on a finished board: the board, and the game-over banner if it shows, give a small nudge.
    void PointToTheBanner();
    // A swipe that cannot be played (the queue is full, the board finished): the board nudges.
    void Refuse();
    // The clock's hurry for what waits now.
    void CatchUp();
};

}  // namespace quartet
