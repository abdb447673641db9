// Pointer input in reference pixels (kReferenceFrame, y up). Backends and the headless runner feed raw
// presses, moves and releases; each frame's Dispatch turns them into:
// - a click on the top-most active Button under the press, when released inside it;
// - OnPointerDown of a PressReceiver under the press (the top-most one);
// - drags for every active DragReceiver, when the press lands on nothing that blocks the pointer
//   (a Button, a PressReceiver or an Image with raycastTarget): OnBeginDrag with the press position
//   once the pointer has moved `dragThreshold` pixels, then OnDrag for that move and every later one,
//   and OnEndDrag at the release. A press on a Button over no blocking image that moves farther than
//   `buttonDragThreshold` gives up its click and becomes such a drag.
// Also the pointer's current position and whether the primary button went down this frame.
#pragma once

#include <deque>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;
class Button;

struct PointerEventData {
    Vec2 pressPosition;
    Vec2 position;
};

class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

class PressReceiver {
public:
    virtual ~PressReceiver() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class PointerInput {
public:
    enum class Kind { Press, Move, Release };
    struct Raw {
        Kind kind;
        Vec2 position;
    };

    void Press(Vec2 p) { queue_.push_back({Kind::Press, p}); }
    void MoveTo(Vec2 p) { queue_.push_back({Kind::Move, p}); }
    void Release(Vec2 p) { queue_.push_back({Kind::Release, p}); }

    // Delivers queued events to the scene's receivers; called once per frame by the loop.
    void Dispatch(Scene& scene);

    Vec2 PointerPosition() const { return position_; }
    bool PrimaryDownThisFrame() const { return downThisFrame_; }
    bool IsPressed() const { return pressed_; }
    float dragThreshold = 10;
    // A press on a Button with no blocking image under it that moves farther than this becomes a
    // drag (a swipe that happened to start on a control); a shorter move stays a press.
    float buttonDragThreshold = 100;

    // The top-most active Button whose rectangle holds p, if any.
    static Button* ButtonAt(Scene& scene, Vec2 p);

private:
    std::deque<Raw> queue_;
    Vec2 position_;
    Vec2 pressPosition_;
    bool pressed_ = false;
    bool downThisFrame_ = false;
    bool dragging_ = false;
    bool blocked_ = false;
    bool buttonMayDrag_ = false;
    Ref<Button> pressedButton_;
};

}  // namespace engine
