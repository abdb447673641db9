// The catalogue of tweens the game uses, each registered with the app's TweenManager and returned
// for chaining (SetEase, SetDelay, SetUpdate, SetSpeedBased, OnComplete). Transform tweens target
// their GameObject (so KillTweens(object) stops them); fades target the image or material.
#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/Tween.h"

namespace engine {
namespace tweens {

TweenPtr LocalMove(GameObject& object, Vec3 to, float duration);
TweenPtr Move(GameObject& object, Vec3 worldTo, float duration);
// Shortest path per axis.
TweenPtr LocalRotate(GameObject& object, Vec3 eulerTo, float duration);
TweenPtr Scale(GameObject& object, Vec3 to, float duration);
inline TweenPtr Scale(GameObject& object, float to, float duration) {
    return Scale(object, {to, to, to}, duration);
}
// Swings the scale around its start value and returns to it: vibrato swings, each rebound scaled by
// elasticity (0..1).
TweenPtr PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr AnchorPos(RectTransform& rect, Vec2 to, float duration);
TweenPtr Fade(Image& image, float alpha, float duration);
TweenPtr Fade(Material& material, float alpha, float duration, std::weak_ptr<void> ownerLife);
TweenPtr Fade(CanvasGroup& group, float alpha, float duration);
// Steps whole numbers from getter() (read when it starts) to `to`, writing each through setter.
TweenPtr Int(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
TweenPtr Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
SequencePtr NewSequence();

int KillTweens(const void* target, bool complete = false);
inline int KillTweens(const GameObject& object, bool complete = false) {
    return KillTweens(&object, complete);
}
void KillAll(bool complete = false);

}  // namespace tweens
}  // namespace engine
