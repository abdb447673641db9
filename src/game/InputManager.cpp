// Drag handling and the gate on the board's state.
#include "game/InputManager.h"

#include <algorithm>
#include <cmath>

#include "game/Board.h"
#include "game/GameScreens.h"
#include "game/Level.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace quartet {

namespace {
struct InputInstance {
    engine::Ref<InputManager> instance;
};
}  // namespace

InputManager* InputManager::Instance() { return engine::app().Static<InputInstance>().instance.get(); }

std::optional<InputManager::Direction> InputManager::DirectionOf(engine::Vec2 d, float threshold) {
    if (std::sqrt(d.x * d.x + d.y * d.y) <= threshold) return std::nullopt;
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? Direction::Right : Direction::Left;
    return d.y > 0 ? Direction::Up : Direction::Down;
}

void InputManager::OnCreate() {
    engine::app().Static<InputInstance>().instance = this;
    draggingStarted = false;
    direction.reset();
    Board::BoardStateChanged().Subscribe(LifeToken(), [this](BoardState s) { OnBoardStateChanged(s); });
}

void InputManager::OnDestroyed() { engine::Time().hurry = 1; }

void InputManager::OnBoardStateChanged(BoardState state) { isActive = state == BoardState::stable; }

void InputManager::OnBeginDrag(const engine::PointerEventData& e) {
    draggingStarted = true;
    startPos = e.pressPosition;
}

void InputManager::OnDrag(const engine::PointerEventData& e) {
    if (!draggingStarted) return;
    endPos = e.position;
    direction = DirectionOf(endPos - startPos, swipeThreshold);
}

void InputManager::Play(Direction swipe) {
    if (GameScreens::Current().TutorialDone()) {
        Level* level = Level::Instance();
        if (level && level->board) {
            GameScreens::Current().PlaySound(SoundType::Swipe);
            StartRoutine(level->board->MoveJelGroups(swipe));
        }
    } else {
        GameScreens::Current().TutorialSwipe(swipe);
    }
}

void InputManager::ForgetStale() {
    const double now = engine::app().time().realtime;
    while (!pending.empty() && now - pending.front().madeAt > kPendingSeconds) pending.pop_front();
}

void InputManager::CatchUp() {
    const bool waiting = !pending.empty() && GameScreens::Current().TutorialDone();
    if (!waiting || catchUpScale <= 1) {
        engine::Time().hurry = restHurry;
        return;
    }
    const float more = kCatchUpStep * static_cast<float>(pending.size() - 1);
    engine::Time().hurry = std::min(catchUpScale + more, std::max(kMostHurry, catchUpScale));
}

void InputManager::OnUpdate() {
    ForgetStale();
    // Swipes made for a game that has just ended mean nothing on its full board.
    if (Board* board = Board::Current(); board && board->Ended()) pending.clear();
    // A move makes the board busy at once, so one swipe at most starts per ready moment.
    if (!pending.empty() && isActive) {
        Direction next = pending.front().direction;
        pending.pop_front();
        Play(next);
    }
    CatchUp();
}

void InputManager::Refuse() {
    if (Board* board = Board::Current()) board->Nudge();
}

void InputManager::PointToTheBanner() {
    Refuse();
    Level* level = Level::Instance();
    engine::GameObject* banner = level ? level->gameOverBanner : nullptr;
    if (!banner || !banner->activeInHierarchy()) return;
    engine::tweens::KillTweens(*banner, true);  // back to its own size before the next punch
    engine::tweens::PunchScale(*banner, {0.08f, 0.08f, 0.08f}, 0.3f, 6);
}

void InputManager::OnEndDrag(const engine::PointerEventData&) {
    Board* board = Board::Current();
    if (!playerSwipes) {
        // A replay being watched: only its own swipes may move the board.
    } else if (draggingStarted && direction && board && board->Ended()) {
        // Nothing can move on a finished board: no sound, no move; the banner says what to do.
        pending.clear();
        PointToTheBanner();
    } else if (draggingStarted && direction) {
        ForgetStale();
        if (isActive && pending.empty())
            Play(*direction);
        else if (pending.size() < maxPending)
            pending.push_back({*direction, engine::app().time().realtime});
        else
            Refuse();
    }
    startPos = {};
    endPos = {};
    draggingStarted = false;
}

}  // namespace quartet
