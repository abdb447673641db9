// FTUE: the first-time tutorial. On the prepared board it shows the instruction text and a hand
// demonstrating a swipe to the right; once the player swipes right it makes that move, then
// demonstrates a swipe up; once the player swipes up it makes that move, records that the tutorial
// is done, reports it and removes itself. While it runs, swipe input hands directions to Swipe.
#pragma once

#include <string>
#include <vector>

#include "game/InputManager.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Rendering.h"
#include "platform/Routine.h"

namespace quartet {

class FTUE : public engine::Component {
public:
    struct SwipesCompleted {
        bool up = false;
        bool right = false;
    };
    // One stretch of a hand gesture: where the hand goes (anchored position) and how long it takes.
    struct Waypoint {
        engine::Vec2 pos;
        float duration = 0;
    };

    engine::MeshRenderer* bgPlane = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;  // part of the layout; the script does not use it
    engine::Text* infoText = nullptr;
    engine::Text* keysText = nullptr;  // "OR USE THE ARROW KEYS", where there is a keyboard
    engine::RectTransform* handRect = nullptr;
    engine::Image* clickImage = nullptr;
    engine::RoutineHandle handRoutine;
    bool showCanvas = true;
    SwipesCompleted swipesCompleted;

    // Stored under "FtueDone"; true only when the stored integer is 1.
    static bool FtueDone();
    static void SetFtueDone(bool value);
    // The newest tutorial, or nullptr when none lives.
    static FTUE* Instance();
    // Right counts; up counts only after right; another direction before right makes the hand
    // point the way again and says so, one after right says to swipe up; without a tutorial
    // nothing happens.
    static void Swipe(InputManager::Direction _currentSwipe);

    void ShowInfo(const std::string& _info, engine::Color _color);
    void HideInfo();
    void ShowBgPlane(bool _state);
    // Repeats the gesture until stopped: press, travel through the waypoints, lift on the last one
    // and travel back hidden.
    engine::Routine HandAnim(engine::Vec2 startPos, std::vector<Waypoint> args);
    void KillHand();
    // The answer to a wrong first swipe: the hand pushes toward the right at once.
    void PointTheWay();
    // Whether this build runs where a keyboard is (the desktop window, not the page).
    static bool ShowsKeysHint();
    static constexpr const char* kKeysHint = "OR USE THE ARROW KEYS";

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void BuildParts();
    engine::Routine Script();
};

}  // namespace quartet
