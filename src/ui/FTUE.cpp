// The tutorial's script, its hand gestures, its instruction text and its stored flag. Its text,
// hand and press mark are built under the tutorial's own object, a canvas between the game screen
// and the popups.
#include "ui/FTUE.h"

#include "game/Board.h"
#include "game/Level.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "state/QuillAnalytics.h"
#include "state/StoredGames.h"
#include "state/StoredKeys.h"
#include "ui/ResultPopup.h"
#include "ui/SceneTransition.h"
#include "ui/ScreenParts.h"
#include "ui/Sounds.h"

namespace quartet {

namespace {

// One holder per app, reached through Static, so the static methods find the running tutorial
// without being handed a pointer.
struct FtueInstance {
    engine::Ref<FTUE> instance;
};

constexpr const char* kSwipeInfo = "<color=#5CFF17>SWIPE</color> TO MATCH BLOCKS";
constexpr const char* kWrongFirst = "NOT THAT WAY: <color=#5CFF17>SWIPE RIGHT</color>";
constexpr const char* kSwipeUp = "NOW <color=#5CFF17>SWIPE UP</color>";
constexpr const char* kSendOff = "NOW MATCH COLOURS TO SCORE!";
// How long the last line stays before the tutorial leaves the game to the player.
constexpr float kSendOffSeconds = 2.5f;
constexpr int kTutorialSortingOrder = 50;
// How long a replay's last move is shown before the game that waited comes back.
constexpr float kReplayShownFor = 1.5f;

}  // namespace

// The default 0 makes a store that lacks the key count as not done.
bool FTUE::FtueDone() { return engine::app().prefs().GetInt(keys::kFtueDone, 0) == 1; }

void FTUE::SetFtueDone(bool value) { engine::app().prefs().SetInt(keys::kFtueDone, value ? 1 : 0); }

FTUE* FTUE::Instance() { return engine::app().Static<FtueInstance>().instance.get(); }

void FTUE::Swipe(InputManager::Direction _currentSwipe) {
    FTUE* ftue = Instance();
    if (!ftue) return;
    if (_currentSwipe == InputManager::Direction::Right && !ftue->swipesCompleted.right) {
        ftue->swipesCompleted.right = true;
    } else if (!ftue->swipesCompleted.right) {
        ftue->PointTheWay();
        ftue->ShowInfo(kWrongFirst, {1, 1, 1, 1});
    } else if (_currentSwipe == InputManager::Direction::Up) {
        ftue->swipesCompleted.up = true;
    } else if (!ftue->swipesCompleted.up) {
        ftue->ShowInfo(kSwipeUp, {1, 1, 1, 1});
    }
}

void FTUE::OnCreate() {
    engine::app().Static<FtueInstance>().instance = this;
    // Parts already assigned are kept; infoText stands for the whole set, so whoever sets it must
    // set the hand, ring and plane as well.
    if (!infoText) BuildParts();
}

void FTUE::OnFirstFrame() { StartRoutine(Script()); }

void FTUE::BuildParts() {
    using namespace screen;
    engine::GameObject& root = gameObject();
    if (!root.GetComponent<engine::Canvas>())
        root.AddComponent<engine::Canvas>().sortingOrder = kTutorialSortingOrder;
    canvasGroup = &root.AddComponent<engine::CanvasGroup>();

    engine::GameObject& plane = root.scene().CreateObject("bgPlane", &root);
    bgPlane = &plane.AddComponent<engine::MeshRenderer>();
    bgPlane->mesh = "quad";
    bgPlane->size = {20, 20};
    bgPlane->material().color = {0, 0, 0, 0};

    infoText = &AddText(UiObject(root, "infoText", {0, -640}, {1000, 120}), "", 68);
    // Where there is a keyboard, say that it plays too.
    keysText = &AddText(UiObject(infoText->gameObject(), "keysText", {0, -90}, {1000, 60}), kKeysHint, 44,
                        screen::kOnSky.softText);
    keysText->enabled = ShowsKeysHint();

    // Pressing shows a ring around the fingertip, near the top of the hand.
    engine::GameObject& hand = UiObject(root, "Hand", {0, 0}, {170, 170});
    AddSprite(hand, "hand");
    handRect = hand.GetComponent<engine::RectTransform>();
    engine::GameObject& ring = UiObject(hand, "clickImage", {-8, 62}, {80, 80});
    clickImage = &AddImage(ring, {1, 1, 1, 0.55f}, 40);
    clickImage->enabled = false;
    hand.SetActive(false);
}

bool FTUE::ShowsKeysHint() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void FTUE::ShowInfo(const std::string& _info, engine::Color _color) {
    infoText->color = _color;
    infoText->text = _info;
    // A new line pops in again, so a changed instruction is seen to change.
    engine::tweens::KillTweens(infoText->gameObject());
    infoText->gameObject().localScale = {0.6f, 0.6f, 0.6f};
    engine::tweens::Scale(infoText->gameObject(), 1, 0.3f)->SetEase(engine::Ease::OutBack);
}

void FTUE::HideInfo() {
    engine::tweens::Scale(infoText->gameObject(), 0, 0.3f)->SetEase(engine::Ease::InBack);
}

void FTUE::ShowBgPlane(bool _state) {
    engine::Material& material = bgPlane->material();
    // Ends a fade still under way, so that two fades do not pull the same color in different
    // directions.
    engine::tweens::KillTweens(&material);
    engine::tweens::Fade(material, _state ? 0.9f : 0.0f, 0.3f, bgPlane->LifeToken());
}

void FTUE::PointTheWay() {
    // The gesture starts again at once, and quicker: the hand pushes toward the swipe it wants.
    KillHand();
    // A press cut short can leave the hand below full size, and HandAnim takes the current scale
    // as its rest. From 0.8 it would press down to 0.64.
    handRect->gameObject().localScale = {1, 1, 1};
    handRoutine = StartRoutine(HandAnim({-200, -400}, {{{200, -400}, 0.5f}, {{-200, -400}, 0.1f}}));
}

// The routine stops first so that it cannot start another tween. Tweens already running outlive it
// and are killed by target: the rectangle carries the travel, the object the scaling.
void FTUE::KillHand() {
    handRoutine.Stop();
    engine::tweens::KillTweens(handRect);
    engine::tweens::KillTweens(handRect->gameObject());
    handRect->gameObject().SetActive(false);
}

// Takes the waypoints by value, because the routine outlives the call that passed them. An empty
// list ends it at once, since args.back() needs an element. The loop has no exit of its own;
// KillHand ends it.
engine::Routine FTUE::HandAnim(engine::Vec2 startPos, std::vector<Waypoint> args) {
    if (args.empty()) co_return;
    engine::GameObject& hand = handRect->gameObject();
    hand.SetActive(true);
    handRect->anchoredPosition = startPos;
    for (;;) {
        // The press starts from the scale the hand has now, so a gesture cut short mid-press
        // leaves the next one pressing from the smaller scale.
        const engine::Vec3 rest = hand.localScale;
        co_await engine::WaitForTween(engine::tweens::Scale(hand, rest * 0.8f, 0.2f));
        clickImage->enabled = true;
        // Stops before the last waypoint, which is kept for the hidden way back. With a single
        // waypoint the hand presses and lifts without visible travel.
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            co_await engine::WaitForTween(
                engine::tweens::AnchorPos(*handRect, args[i].pos, args[i].duration));

        const Waypoint& last = args.back();
        hand.SetActive(false);
        co_await engine::WaitForTween(engine::tweens::Scale(hand, rest, 0.1f));
        clickImage->enabled = false;
        // startPos is applied only once, before the loop, so the last waypoint should equal it for
        // rounds to look alike. Script's first gesture takes 0.2 + 1.0 + 0.1 + 0.1 = 1.4 s a
        // round.
        co_await engine::WaitForTween(engine::tweens::AnchorPos(*handRect, last.pos, last.duration));
        hand.SetActive(true);
    }
}

engine::Routine FTUE::Script() {
    infoText->gameObject().localScale = {0, 0, 0};
    handRect->gameObject().SetActive(false);
    if (FtueDone()) {
        ResultPopup::SetAppearDelay(0.5f);
        gameObject().scene().Destroy(gameObject());
        co_return;
    }

    ShowInfo(kSwipeInfo, {1, 1, 1, 1});
    co_await engine::WaitForFixedUpdate();

    handRoutine = StartRoutine(HandAnim({-200, -400}, {{{200, -400}, 1.0f}, {{-200, -400}, 0.1f}}));
    co_await engine::WaitUntil([this] { return swipesCompleted.right; });

    Sounds::Play(SoundType::Swipe);
    Level* level = Level::Instance();
    Board* board = level ? level->board : nullptr;
    if (board) StartRoutine(board->MoveJelGroups(InputManager::Direction::Right));
    KillHand();
    ShowInfo(kSwipeUp, {1, 1, 1, 1});
    handRoutine = StartRoutine(HandAnim({0, -500}, {{{0, -100}, 1.0f}, {{0, -500}, 0.0f}}));
    co_await engine::WaitUntil([this] { return swipesCompleted.up; });

    Sounds::Play(SoundType::Swipe);
    SetFtueDone(true);
    // A replay's board is its own: its last move is shown but kept nowhere, and the game that
    // waited comes back once it has been seen.
    const bool replay = StoredGames::TutorialReplaying();
    if (replay) {
        if (board) board->StopSaving();
        StoredGames::EndTutorialReplay();
    }
    // Run by the board: this object is destroyed right after.
    if (board) board->StartRoutine(board->MoveJelGroups(InputManager::Direction::Up));
    if (board && replay) board->WaitForSec(kReplayShownFor, [] { SceneTransition::Reload(0); });
    KillHand();
    QuillAnalytics::Event("FTUE_1_Finished", Level::selectedIndex() - 1);
    // One line sends the player on while the last move plays, then the game is theirs, its rule
    // under the board until their first blast.
    if (keysText) keysText->enabled = false;
    ShowInfo(kSendOff, {1, 1, 1, 1});
    co_await engine::WaitForSecondsRealtime(kSendOffSeconds);
    if (Level* now = Level::Instance(); now && now == level) now->ShowRule();
    gameObject().scene().Destroy(gameObject());
}

}  // namespace quartet
