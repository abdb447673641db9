// The recording hand: pointer following and the press animation.
#include "tools/RecordingHand.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace quartet {

namespace {
// The hand's fingertip is drawn at its top, so the hand hangs this far below the pointer.
constexpr engine::Vec3 kBelowPointer{0, -45, 0};
}  // namespace

void RecordingHand::OnFirstFrame() { rect = GetComponent<engine::RectTransform>(); }

void RecordingHand::OnUpdate() {
    FollowPointer();
    if (!engine::app().input().PrimaryDownThisFrame()) return;
    if (clickRoutine) {
        // The old animation's scale tween keeps running; only the routine stops.
        clickRoutine->Stop();
        gameObject().localScale = engine::Vec3::One();
    }
    clickRoutine = StartRoutine(PressAnimation());
}

void RecordingHand::FollowPointer() {
    engine::Vec2 pointer = engine::app().input().PointerPosition();
    engine::Vec3 target = engine::Vec3{pointer.x, pointer.y, 0} + kBelowPointer + offset;
    if (!rect) {
        gameObject().SetPosition(target);
        return;
    }
    // Screen units: move the rectangle so that its pivot lands on the target, whatever its anchors.
    engine::Rect r = rect->CanvasRect();
    engine::Vec2 pivotAt{r.x + rect->pivot.x * r.w, r.y + rect->pivot.y * r.h};
    rect->anchoredPosition = rect->anchoredPosition + engine::Vec2{target.x, target.y} - pivotAt;
}

engine::Routine RecordingHand::PressAnimation() {
    engine::tweens::Scale(gameObject(), clickedScale, clickedWait);
    co_await engine::WaitForSeconds(clickedWait);
    if (clickImage) clickImage->enabled = true;
    engine::tweens::Scale(gameObject(), 1, clickedWait);
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame();
    if (clickImage) clickImage->enabled = false;
}

}  // namespace quartet
