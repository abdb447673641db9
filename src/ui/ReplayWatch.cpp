// Playing a replay code's swipes on the game screen at a player's pace, with its bar of controls.
#include "ui/ReplayWatch.h"

#include <algorithm>

#include "game/Board.h"
#include "game/InputManager.h"
#include "game/Palette.h"
#include "platform/App.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/Scene.h"
#include "ui/ResultPopup.h"
#include "ui/ScreenParts.h"

namespace quartet {

namespace {

// Feeds a replay's swipes to the board one at a time. Start builds the bar and its controls, and
// OnUpdate then drives the rest: it takes the board it finds, stops for good if another takes its
// place, and otherwise calls PlayNext once no popup is in the way, the board is at rest and the
// pause or the gap allows it. The pause, step and speed controls change state that the next update
// reads. Meanwhile the watch sets InputManager's playerSwipes and restHurry, and OnDestroyed puts
// them back.
struct WatchInstance {
    engine::Ref<ReplayWatch> instance;
};

// Above the game screen's HUD, below every popup.
constexpr int kWatchSortingOrder = 50;
constexpr float kBarHeight = 330;

std::string SpeedText(int speed) {
    // The speeds are whole numbers, so the cast loses nothing: index 2 reads ×4.
    return "\u00d7" + engine::FormatInt(static_cast<int>(ReplayWatch::kSpeeds[speed]));
}

// Matches just the success variant, so a game-over popup is not taken for a goal to play past.
ResultPopup* GoalPopup() {
    for (ResultPopup* popup : engine::app().scene().FindAll<ResultPopup>())
        if (popup->success && popup->gameObject().activeInHierarchy()) return popup;
    return nullptr;
}

}  // namespace

ReplayWatch* ReplayWatch::Instance() { return engine::app().Static<WatchInstance>().instance.get(); }

ReplayWatch& ReplayWatch::Start(engine::App& app, rules::Replay replay, std::string title,
                                std::function<void()> close, const std::string& closeLabel) {
    using namespace screen;
    engine::GameObject& canvas = CanvasObject(app.scene(), "ReplayWatch");
    // Outliving the scene is what lets the watch notice that its board has gone and say STOPPED.
    canvas.dontDestroyOnLoad = true;
    canvas.GetComponent<engine::Canvas>()->sortingOrder = kWatchSortingOrder;
    auto& watch = canvas.AddComponent<ReplayWatch>();
    watch.replay_ = std::move(replay);
    watch.title_ = std::move(title);
    watch.close_ = std::move(close);
    app.Static<WatchInstance>().instance = &watch;

    // The bar takes the presses over the foot of the screen, so the level and restart controls
    // under it cannot be reached.
    engine::GameObject& bar = UiObject(canvas, "Bar", {0, 0}, {1080, kBarHeight}, {kBottom, {0.5f, 0}});
    AddImage(bar, palette::kSkyBottom, 0, true);
    watch.status_ = &AddText(UiObject(bar, "Status", {0, -60}, {1040, 70}, {kTop}), "", 44, kOnSky.text);
    ReplayWatch* self = &watch;
    auto control = [&](const char* name, const char* id, float x, const std::string& label,
                       std::function<void()> act) -> engine::Text& {
        engine::Button& button = AddButton(bar, name, id, "", {x, -40}, {230, 120}, kOnSky.button);
        button.onClick = std::move(act);
        return AddText(FullScreen(button.gameObject(), "Label"), label, 48, kOnSky.text);
    };
    watch.pauseLabel_ = &control("Pause", "watch-pause", -390, "PAUSE", [self] { self->TogglePause(); });
    control("Step", "watch-step", -130, "STEP", [self] { self->Step(); });
    // The button wraps: from index 3 (×8), (3 + 1) % 4 gives 0 (×1). The plus and minus keys stop
    // at the ends instead, through SetSpeed's clamp.
    watch.speedLabel_ = &control("Speed", "watch-speed", 130, SpeedText(0),
                                 [self] { self->SetSpeed((self->speed() + 1) % kSpeedCount); });
    control("Close", "close", 390, closeLabel, [self] {
        if (self->close_) self->close_();
    });
    // The keys' controls: no place on the screen, only ids the window's keys press.
    auto key = [&](const std::string& id, std::function<void()> act) {
        AddControl(UiObject(bar, id, {0, 0}, {0, 0}), id).onClick = std::move(act);
    };
    key("key-space", [self] { self->TogglePause(); });
    // Escape ends the watch even over a popup (the end's result), which a pointer can still close.
    key("key-escape", [self] {
        if (self->close_) self->close_();
    });
    key("key-right", [self] { self->Step(); });
    key("key-period", [self] { self->Step(); });
    key("key-plus", [self] { self->Faster(); });
    key("key-minus", [self] { self->Slower(); });
    for (int i = 0; i < kSpeedCount; ++i)
        key("key-" + engine::FormatInt(i + 1), [self, i] { self->SetSpeed(i); });
    // The arrows that would swipe are the replay's too: they do nothing.
    for (const char* id : {"key-left", "key-up", "key-down"}) key(id, [] {});
    watch.Show();
    return watch;
}

void ReplayWatch::OnDestroyed() {
    if (InputManager* input = InputManager::Instance()) {
        input->playerSwipes = true;
        input->restHurry = 1;
    }
}

void ReplayWatch::TogglePause() {
    paused_ = !paused_;
    // Drops a step still waiting for the board; left up, it would make the resumed replay skip its
    // gap.
    stepOnce_ = false;
    Show();
}

void ReplayWatch::Step() {
    paused_ = true;
    // Doesn't play here: the flag asks OnUpdate for one swipe, which skips the gap but still waits
    // for popups and the board.
    if (next_ < replay_.swipes.size()) stepOnce_ = true;
    Show();
}

void ReplayWatch::SetSpeed(int index) {
    speed_ = std::clamp(index, 0, kSpeedCount - 1);
    // A wait under way can get shorter but not longer: 0.45 s left at ×1 becomes 0.1125 s at ×4,
    // while slowing down takes effect from the next gap.
    wait_ = std::min(wait_, kGapSeconds / kSpeeds[speed_]);
    if (InputManager* input = InputManager::Instance(); input && !left_) input->restHurry = kSpeeds[speed_];
    Show();
}

bool ReplayWatch::BoardReady() const {
    Board* board = board_.get();
    InputManager* input = InputManager::Instance();
    // The held board must still be the current one, because the swipes were made for it and would
    // mean nothing on another.
    return board && board == Board::Current() && input && input->isActive && !board->Ended();
}

bool ReplayWatch::PopupOpen() const {
    for (engine::GameObject* root : engine::app().scene().Roots()) {
        const auto* canvas = root->GetComponent<engine::Canvas>();
        if (!canvas || !root->activeSelf() || root->IsDestroyed()) continue;
        // Result popups are left out: a goal's is handled by KeepPlayingPastGoal, and an ended
        // board already fails BoardReady.
        if (canvas->sortingOrder >= screen::kPopupSortingOrder && !root->GetComponent<ResultPopup>())
            return true;
    }
    return false;
}

// True tells OnUpdate to wait this frame, including the frame in which the popup is closed.
bool ReplayWatch::KeepPlayingPastGoal() {
    ResultPopup* popup = GoalPopup();
    if (!popup) {
        goalShown_ = 0;
        return false;
    }
    if (next_ >= replay_.swipes.size()) return true;
    goalShown_ += engine::app().time().unscaledDeltaTime;
    // Real time, shortened by the speed: 1.5 / 4 = 0.375 s at ×4. OnUpdate calls this before it
    // looks at the pause, so a paused replay gets past the goal too.
    if (goalShown_ >= kGoalSeconds / kSpeeds[speed_]) {
        goalShown_ = 0;
        // On a success popup this takes the KEEP PLAYING path, so the board and its score stay.
        popup->OnRestartClick();
    }
    return true;
}

bool ReplayWatch::Finished() const {
    if (left_) return true;
    if (next_ < replay_.swipes.size()) return false;
    Board* board = board_.get();
    // Both tests are needed, since BoardReady is false on an ended board.
    return board && (board->Ended() || BoardReady());
}

void ReplayWatch::OnUpdate() {
    Board* board = Board::Current();
    if (!board_ && !left_ && board) board_ = board;
    // Before any board is built both sides are null, so waiting for the game scene doesn't count
    // as having left it.
    if (board_.get() != board && !left_) {
        left_ = true;
        Show();
    }
    InputManager* input = InputManager::Instance();
    if (input) {
        // Written on each update, so an InputManager that comes with a newly loaded scene gets the
        // values as well.
        input->playerSwipes = left_;
        input->restHurry = left_ ? 1 : kSpeeds[speed_];
    }
    if (left_ || next_ >= replay_.swipes.size()) {
        Show();
        return;
    }
    // KeepPlayingPastGoal stands first because it also runs the goal popup's timer; placed later,
    // an open popup would short-circuit past it.
    if (KeepPlayingPastGoal() || PopupOpen() || !BoardReady()) return;
    if (paused_ && !stepOnce_) return;
    // The gap runs down only while the board is ready and uncovered, so it is measured from the
    // settled board and not from the last swipe.
    if (!stepOnce_ && wait_ > 0) {
        wait_ -= engine::app().time().unscaledDeltaTime;
        if (wait_ > 0) return;
    }
    // Lowered before playing, so one press of STEP gives one swipe.
    stepOnce_ = false;
    PlayNext();
}

void ReplayWatch::PlayNext() {
    InputManager* input = InputManager::Instance();
    if (!input) return;
    // There is no range check here: OnUpdate has already returned if no swipes remain.
    input->Play(replay_.swipes[next_++]);
    wait_ = kGapSeconds / kSpeeds[speed_];
    Show();
}

std::string ReplayWatch::Status() const {
    const std::string count = engine::FormatInt(static_cast<long long>(next_)) + " OF " +
                              engine::FormatInt(static_cast<long long>(replay_.swipes.size()));
    std::string state;
    // The order decides which state shows: a watch whose board has gone says STOPPED even after
    // its last swipe, and a finished one says THE END even when paused.
    if (left_)
        state = "STOPPED";
    else if (next_ >= replay_.swipes.size())
        state = "THE END";
    else if (paused_)
        state = "PAUSED";
    return "REPLAY \u00b7 " + title_ + " \u00b7 SWIPE " + count + (state.empty() ? "" : " \u00b7 " + state);
}

void ReplayWatch::Show() {
    if (status_) status_->text = Status();
    // The label names what a press will do, not the present state.
    if (pauseLabel_) pauseLabel_->text = paused_ ? "PLAY" : "PAUSE";
    if (speedLabel_) speedLabel_->text = SpeedText(speed_);
}

}  // namespace quartet
