// Playing the animated game screen headless.
#include "app/AnimatedGame.h"

#include <algorithm>

#include "game/Board.h"
#include "game/Cell.h"
#include "platform/HeadlessRunner.h"
#include "platform/Scene.h"
#include "ui/ResultPopup.h"

namespace quartet {

namespace {
// Every drag starts here: x 540 and y 960 are the middle of a 1080 by 1920 screen.
const engine::Vec2 kScreenCentre{540, 960};
}

AnimatedGame::AnimatedGame(engine::HeadlessRunner& runner) : runner_(runner) {
    runner_.app().MakeCurrent();
    // The event outlives scenes; the driver's own token keeps the listener while it lives.
    Board::BoardStateChanged().Subscribe(life_, [this](BoardState s) {
        lastState_ = s;
        ::quartet::Board* board = ::quartet::Board::Current();
        // Kept as a weak token, so a destroyed board stays recognisable as gone. With no current
        // board the empty token makes AnnouncedByCurrentBoard false.
        announcedBy_ = board ? board->LifeToken() : std::weak_ptr<void>();
    });
}

engine::Vec2 AnimatedGame::DragOf(rules::Swipe swipe) {
    switch (swipe) {
        case rules::Swipe::Left:
            return {-300, 0};
        case rules::Swipe::Right:
            return {300, 0};
        case rules::Swipe::Up:
            return {0, 300};
        case rules::Swipe::Down:
            break;
    }
    // Down leaves the switch and ends here, which also gives the function a result for a value
    // outside the enum. Positive y is up, so Down is -300.
    return {0, -300};
}

bool AnimatedGame::Start() {
    // Clears what an earlier board announced, so Settle waits for word from the board this load
    // brings up.
    Forget();
    if (!runner_.LoadScene("Game")) return false;
    runner_.Step();
    return ::quartet::Board::Current() && Settle();
}

// Locks both tokens and compares the owners. An expired or empty token locks to null and is
// refused first, so two missing boards do not count as a match.
bool AnimatedGame::AnnouncedByCurrentBoard() const {
    ::quartet::Board* board = ::quartet::Board::Current();
    if (!board || !lastState_) return false;
    auto announcer = announcedBy_.lock();
    return announcer && announcer == board->LifeToken().lock();
}

std::optional<BoardState> AnimatedGame::LastState() const {
    return AnnouncedByCurrentBoard() ? lastState_ : std::nullopt;
}

bool AnimatedGame::Ready() const {
    ::quartet::Board* board = ::quartet::Board::Current();
    // AnnouncedByCurrentBoard comes first because it also proves `board` is not null before it is
    // dereferenced.
    return AnnouncedByCurrentBoard() && lastState_ == BoardState::stable && board->IsSettled() &&
           !board->NeedBlast;
}

bool AnimatedGame::GameOver() const {
    ::quartet::Board* board = ::quartet::Board::Current();
    // Unlike Ready, this does not ask for `stable`: a full board counts whatever it announced
    // last. Both can be true at once, which is why Swipe tests GameOver before it waits for Ready.
    if (!AnnouncedByCurrentBoard() || !board->IsSettled() || board->NeedBlast) return false;
    return std::all_of(board->cells.begin(), board->cells.end(),
                       [](const Cell* c) { return c->cellType == CellType::HasJelly; });
}

bool AnimatedGame::Settle() {
    // A long chain may take longer than the wait: the wait starts again while blasts go on.
    for (;;) {
        ::quartet::Board* board = ::quartet::Board::Current();
        // The combo before the wait is the measure of progress. If it goes from 3 to 5 during a
        // wait that times out, another wait starts; if it is still 5 after that one, Settle gives
        // up.
        const int combo = board ? board->currentCombo : 0;
        if (runner_.StepUntil([this] { return Ready() || GameOver(); }, kMaxWait)) return true;
        // Fetched again because the frames just run may have replaced or removed the board.
        board = ::quartet::Board::Current();
        if (!board || board->currentCombo <= combo) return false;
    }
}

void AnimatedGame::Drag(engine::Vec2 delta) { runner_.Drag(kScreenCentre, delta); }

bool AnimatedGame::KeepPlayingPastTheGoal() {
    for (ResultPopup* popup : runner_.app().scene().FindAll<ResultPopup>())
        if (popup->success && ResultPopup::IsActive()) {
            // The same click handler answers both popups: on a successful one it keeps the game
            // going, and Restart uses it on the other to begin again.
            popup->OnRestartClick();
            runner_.Step();
            return true;
        }
    return false;
}

bool AnimatedGame::Swipe(rules::Swipe swipe) {
    KeepPlayingPastTheGoal();
    // A refused swipe returns here, before the drag and the count.
    if (GameOver() || !runner_.StepUntil([this] { return Ready(); }, kMaxWait)) return false;
    // The move announces `animating` in the frame the drag ends, so readiness waits for its close.
    Drag(DragOf(swipe));
    // Counted before settling, so a swipe whose board does not settle in time still adds to
    // swipes().
    ++swipes_;
    return Settle();
}

bool AnimatedGame::Restart() {
    // A goal reached in the game's last turn opens LEVEL COMPLETE first; the game-over popup follows.
    runner_.StepUntil([] { return ResultPopup::IsActive(); }, kMaxWait);
    if (KeepPlayingPastTheGoal()) runner_.StepUntil([] { return ResultPopup::IsActive(); }, kMaxWait);
    ResultPopup* popup = nullptr;
    for (ResultPopup* open : runner_.app().scene().FindAll<ResultPopup>())
        if (!open->success) popup = open;
    // The results of the waits above are ignored; finding an unsuccessful popup is what decides
    // whether a restart is possible.
    if (!popup) return false;
    // Must come before the click: the old board is still full while the screen fades, and its last
    // announcement would satisfy GameOver at once.
    Forget();
    popup->OnRestartClick();
    return runner_.StepUntil(
        [this] { return !runner_.app().scene().Find("SceneTransition") && (Ready() || GameOver()); },
        kMaxWait);
}

}  // namespace quartet
