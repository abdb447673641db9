// The tween catalogue: each factory captures its start value when the tween starts.
#include "platform/Tweens.h"

#include <cmath>
#include <memory>

#include "platform/App.h"

namespace engine {
namespace tweens {

namespace {

// Builds tweens from closures and hands them to the app's TweenManager. A start closure stores the
// current value in a heap slot when the tween first runs, and an apply closure blends from that
// slot to the goal, so both share ownership of it. Tweens on objects, rects, images, materials and
// groups hold raw pointers, guarded by a life token that is checked before the closures run; the
// getter and setter tweens have no such guard.
TweenPtr Register(TweenPtr t) { return App::Current().tweens().Add(std::move(t)); }

// Shortest signed difference from a to b in degrees, in (-180, 180].
float AngleDelta(float a, float b) {
    // From 350 to 10 the raw difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

TweenPtr LocalMove(GameObject& object, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    GameObject* o = &object;
    auto t = std::make_shared<FunctionTween>(
        duration, [o, from] { *from = o->localPosition; },
        [o, from, to](float, float e) { o->localPosition = Lerp(*from, to, e); }, object.LifeToken(), true,
        [o, to] { return (to - o->localPosition).Length(); });
    t->SetTarget(o);
    return Register(t);
}

// Start, goal and distance are all in world space, so the path does not depend on the parent's own
// transform.
TweenPtr Move(GameObject& object, Vec3 worldTo, float duration) {
    auto from = std::make_shared<Vec3>();
    GameObject* o = &object;
    auto t = std::make_shared<FunctionTween>(
        duration, [o, from] { *from = o->position(); },
        [o, from, worldTo](float, float e) { o->SetPosition(Lerp(*from, worldTo, e)); }, object.LifeToken(),
        true, [o, worldTo] { return (worldTo - o->position()).Length(); });
    t->SetTarget(o);
    return Register(t);
}

// The turn per axis is fixed at the start and added to the start angles, so going from 350 to 10
// ends by setting 370 rather than 10. No distance closure is passed, so a speed-based rotation has
// distance 0 and lands on its first update.
TweenPtr LocalRotate(GameObject& object, Vec3 eulerTo, float duration) {
    auto from = std::make_shared<Vec3>();
    auto delta = std::make_shared<Vec3>();
    GameObject* o = &object;
    auto t = std::make_shared<FunctionTween>(
        duration,
        [o, from, delta, eulerTo] {
            *from = o->localEulerAngles();
            *delta = {AngleDelta(from->x, eulerTo.x), AngleDelta(from->y, eulerTo.y),
                      AngleDelta(from->z, eulerTo.z)};
        },
        [o, from, delta](float, float e) { o->SetLocalEulerAngles(*from + *delta * e); }, object.LifeToken(),
        true);
    t->SetTarget(o);
    return Register(t);
}

TweenPtr Scale(GameObject& object, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    GameObject* o = &object;
    auto t = std::make_shared<FunctionTween>(
        duration, [o, from] { *from = o->localScale; },
        [o, from, to](float, float e) { o->localScale = Lerp(*from, to, e); }, object.LifeToken(), true);
    t->SetTarget(o);
    return Register(t);
}

TweenPtr PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto from = std::make_shared<Vec3>();
    GameObject* o = &object;
    // Each swing is half a sine wave, so 10 swings give five outward and five rebounds; at least
    // one is kept for a vibrato of 0 or less.
    const float swings = static_cast<float>(std::max(1, vibrato));
    auto t = std::make_shared<FunctionTween>(
        duration, [o, from] { *from = o->localScale; },
        [o, from, punch, swings, elasticity](float t, float) {
            if (t >= 1) {
                o->localScale = *from;
                return;
            }
            // Out to the punch, back past the start by elasticity, dying away linearly.
            float wave = std::sin(t * swings * 3.14159265f);
            // With 10 swings, elasticity 0.5 and t = 0.15, the sine is -1, halved to -0.5 and
            // faded by 0.85 to -0.425 of the punch.
            if (wave < 0) wave *= elasticity;
            o->localScale = *from + punch * (wave * (1 - t));
        },
        object.LifeToken(), true);
    // The apply closure reads raw progress and ignores the eased value, so a different ease set by
    // the caller does not change the motion.
    t->SetTarget(o)->SetEase(Ease::Linear);
    return Register(t);
}

TweenPtr AnchorPos(RectTransform& rect, Vec2 to, float duration) {
    auto from = std::make_shared<Vec2>();
    RectTransform* r = &rect;
    auto t = std::make_shared<FunctionTween>(
        duration, [r, from] { *from = r->anchoredPosition; },
        [r, from, to](float, float e) { r->anchoredPosition = Lerp(*from, to, e); }, rect.LifeToken(), true);
    // Kill() compares addresses, so stopping this tween by target takes the RectTransform's
    // pointer, not its object's.
    t->SetTarget(r);
    return Register(t);
}

TweenPtr Fade(Image& image, float alpha, float duration) {
    auto from = std::make_shared<float>();
    Image* i = &image;
    auto t = std::make_shared<FunctionTween>(
        duration, [i, from] { *from = i->color.a; },
        [i, from, alpha](float, float e) { i->color.a = Lerp(*from, alpha, e); }, image.LifeToken(), true);
    t->SetTarget(i);
    return Register(t);
}

// The material's lifetime is vouched for by the caller's token. An empty token counts as expired,
// and the tween then ends on its first update without touching the material.
TweenPtr Fade(Material& material, float alpha, float duration, std::weak_ptr<void> ownerLife) {
    auto from = std::make_shared<float>();
    Material* m = &material;
    auto t = std::make_shared<FunctionTween>(
        duration, [m, from] { *from = m->color.a; },
        [m, from, alpha](float, float e) { m->color.a = Lerp(*from, alpha, e); }, std::move(ownerLife), true);
    t->SetTarget(m);
    return Register(t);
}

TweenPtr Fade(CanvasGroup& group, float alpha, float duration) {
    auto from = std::make_shared<float>();
    CanvasGroup* g = &group;
    auto t = std::make_shared<FunctionTween>(
        duration, [g, from] { *from = g->alpha; },
        [g, from, alpha](float, float e) { g->alpha = Lerp(*from, alpha, e); }, group.LifeToken(), true);
    t->SetTarget(g);
    return Register(t);
}

TweenPtr Int(std::function<int()> getter, std::function<void(int)> setter, int to, float duration) {
    auto from = std::make_shared<int>();
    auto t = std::make_shared<FunctionTween>(
        duration, [getter, from] { *from = getter(); },
        [setter, from, to](float, float e) {
            // Worked out in double so that a wide range neither overflows int nor loses digits;
            // from 10 to 20 at 0.25 gives 12.5, which rounds to 13.
            double v = *from + (static_cast<double>(to) - *from) * e;
            setter(static_cast<int>(std::lround(v)));
        });
    // No target is set, so KillTweens() can find this tween only after the caller uses
    // SetTarget(). Whatever the getter and setter capture must outlive the tween.
    return Register(t);
}

TweenPtr Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto from = std::make_shared<float>();
    auto t = std::make_shared<FunctionTween>(
        duration, [getter, from] { *from = getter(); },
        [setter, from, to](float, float e) { setter(Lerp(*from, to, e)); });
    return Register(t);
}

// The sequence is registered while still empty, and an empty one completes on its first update, so
// append the steps before the next tween step runs.
SequencePtr NewSequence() {
    auto s = std::make_shared<Sequence>();
    Register(s);
    return s;
}

// Returns how many active tweens were stopped. The manager drops nested tweens at its next update,
// so stop a sequence through its own pointer or target rather than those of its steps.
int KillTweens(const void* target, bool complete) { return App::Current().tweens().Kill(target, complete); }

void KillAll(bool complete) { App::Current().tweens().KillAll(complete); }

}  // namespace tweens
}  // namespace engine
