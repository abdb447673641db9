// The floating text's two lifetimes.
#include "game/FloatingText.h"

#include <algorithm>
#include <cmath>

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/ReferenceFrame.h"
#include "platform/Rendering.h"
#include "platform/Tweens.h"

namespace quartet {

// Shows a text over the board in one of two lives: reusable, where it is raised, hidden and may be
// shown again, or single, where it rises once and is destroyed. Showing first lowers the start
// position if needed, then a routine measures the rise from there. Movement acts on the frame
// object when one is set, while activation and destruction act on the component's own object. A
// retired flag, read when the rise ends, turns hiding into destruction.
engine::GameObject& FloatingText::Frame() { return _rectFrame ? _rectFrame->gameObject() : gameObject(); }

namespace {
struct FloatingTextEvents {
    engine::Event<std::string> shown;
};
}  // namespace

engine::Event<std::string>& FloatingText::Shown() { return engine::app().Static<FloatingTextEvents>().shown; }

void FloatingText::InitText(const std::string& text) {
    gameObject().SetActive(true);
    Shown().Raise(text);
    if (floatingText) floatingText->text = text;
    KeepClearOfScore();
    StartRoutine(RiseAndHide());
}

void FloatingText::Init() {
    gameObject().SetActive(true);
    StartRoutine(RiseAndDestroy());
}

// Similar triangles: with a 90 degree view the focal length equals half the frame height. An area
// edge a quarter of the frame above the centre, at depth 10, is then 5 above the camera; a rise of
// 0.25 and a half height of 0.5 leave 4.25.
float FloatingText::HighestStartY(const engine::Camera& camera, const engine::Rect& area, float depth,
                                  float rise, float halfHeight) {
    // The camera looks along +z, y up, its vertical field of view spanning the reference frame's height.
    const float halfHeightPixels = engine::kReferenceFrame.y / 2;
    const float focal = halfHeightPixels / std::tan(camera.fieldOfView * engine::kDegToRad / 2);
    const float camY = camera.gameObject().position().y;
    return camY + (area.y - halfHeightPixels) * depth / focal - rise - halfHeight;
}

// Only ever lowers the text. At a depth of zero or less the projection has no meaning, so the
// position stays.
void FloatingText::KeepClearOfScore() {
    if (!camera || !scoreDigits) return;
    auto* score = scoreDigits->gameObject().GetComponent<engine::RectTransform>();
    if (!score) return;
    engine::GameObject& frame = Frame();
    engine::Vec3 at = frame.position();
    const float depth = at.z - camera->gameObject().position().z;
    if (depth <= 0) return;
    const float halfHeight = _rectFrame ? _rectFrame->sizeDelta.y / 2 : 0;
    at.y = std::min(at.y, HighestStartY(*camera, score->CanvasRect(), depth, kRise, halfHeight));
    frame.SetPosition(at);
}

engine::Routine FloatingText::RiseAndHide() {
    co_await engine::WaitForEndOfFrame();
    engine::GameObject& frame = Frame();
    // The target is read after the wait, so a position set later in the same frame still counts.
    engine::tweens::Move(frame, frame.position() + engine::Vec3{0, kRise, 0}, 0.3f);
    co_await engine::WaitForSeconds(0.3f);
    if (retired_)
        engine::app().scene().Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

void FloatingText::Retire() {
    // Set before the check because a running RiseAndHide reads it after its last wait; a hidden
    // text has no such routine left to do so.
    retired_ = true;
    // Still showing: RiseAndHide lets it go where it would hide it.
    if (!gameObject().activeSelf()) engine::app().scene().Destroy(gameObject());
}

engine::Routine FloatingText::RiseAndDestroy() {
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForEndOfFrame();
    engine::GameObject& frame = Frame();
    engine::tweens::Move(frame, frame.position() + engine::Vec3{0, 1, 0}, 1.0f);
    co_await engine::WaitForSeconds(1.0f);
    engine::app().scene().Destroy(gameObject());
}

}  // namespace quartet
