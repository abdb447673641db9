// Slide stretch, arrival wobble and thrown-piece ages.
#include "look/MotionTracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quartet::look {

// Drawing code: the engine's shapes, batches and math read unqualified here.
using namespace engine;
using namespace engine::sdl;

namespace {

// Turns the world positions of groups, frame by frame, into a small scale deformation, and keeps
// the time at which each thrown body was first asked about. A frame runs BeginFrame, then the
// ObserveGroup and ThrownAge calls, then EndFrame: the first sets the clock the others read, the
// last forgets whatever was not asked about. ObserveGroup compares a position with the one it
// stored before, so stretch and wobble both depend on that difference and the trigger time.
constexpr float kMovingEpsilon = 1e-4f;
constexpr float kLeadingEdge = 0.45f;  // the pivot of the squash: the side that hit
constexpr double kStretchRamp = 0.06;  // seconds for the stretch to build up

Deform AlongAxis(Vec2 axis, float along) {
    // Part of what is gained along the axis is given back across it: along 1.07 gives across
    // 0.958.
    float across = 1 - 0.6f * (along - 1);
    Deform d;
    d.pivot = axis * kLeadingEdge;
    bool horizontal = std::fabs(axis.x) >= std::fabs(axis.y);
    d.scale = horizontal ? Vec2{along, across} : Vec2{across, along};
    return d;
}

}  // namespace

Mat4 Deform::Matrix() const {
    return Mat4::Translation({pivot.x, pivot.y, 0}) * Mat4::Scale({scale.x, scale.y, 1}) *
           Mat4::Translation({-pivot.x, -pivot.y, 0});
}

float MotionTracker::WobbleAlong(double tau) {
    if (tau < 0 || tau >= kWobbleSeconds) return 1;
    constexpr double kDamping = 7, kOmega = 2 * 3.14159265358979 * 3.5, kPush = -0.17;
    double v =
        std::exp(-kDamping * tau) * (kStretch * std::cos(kOmega * tau) + kPush * std::sin(kOmega * tau));
    // At tau 0 this is 1.07, so the wobble carries on where a fully stretched slide ended; about
    // 0.07 s later it is squashed to roughly 0.9.
    return static_cast<float>(1 + std::clamp(v, -0.18, 0.18));
}

void MotionTracker::BeginFrame(double now) {
    now_ = now;
    animating_ = false;
}

namespace {

// Drops the entries not touched since the last call and clears the mark of the rest.
template <class Map>
void Sweep(Map& map) {
    for (auto it = map.begin(); it != map.end();)
        if (std::exchange(it->second.touched, false))
            ++it;
        else
            it = map.erase(it);
}

}  // namespace

void MotionTracker::EndFrame() {
    Sweep(groups_);
    Sweep(bodies_);
}

Deform MotionTracker::ObserveGroup(const GameObject* group, const Mat4& groupToWorld, double lastTrigger,
                                   float speed) {
    Group& g = groups_[group];
    g.touched = true;
    Vec3 position{groupToWorld.at(0, 3), groupToWorld.at(1, 3), groupToWorld.at(2, 3)};
    // A group seen for the first time, or again after a missed frame, counts as standing still.
    Vec3 step = g.seen ? position - g.last : Vec3{};
    g.last = position;
    g.seen = true;

    Vec3 local = groupToWorld.AffineInverse().TransformVector(step);
    bool moving = std::hypot(local.x, local.y) > kMovingEpsilon;
    if (moving) {
        if (!g.moving) g.moveStart = now_;
        g.axis = std::fabs(local.x) >= std::fabs(local.y) ? Vec2{local.x > 0 ? 1.0f : -1.0f, 0}
                                                          : Vec2{0, local.y > 0 ? 1.0f : -1.0f};
    } else if (g.moving) {
        g.arrival = now_;
    }
    g.moving = moving;
    animating_ |= moving;

    // Only a slide that a move trigger started deforms: a trigger fires at the hand-over.
    bool triggered = lastTrigger >= 0 && g.moveStart >= 0 && lastTrigger >= g.moveStart - 0.1;
    // With moveStart at 5.0, a trigger at 4.95 counts and one at 4.85 does not.
    if (!triggered) return {};
    if (moving) {
        float ramp = static_cast<float>(std::clamp((now_ - g.moveStart) / kStretchRamp, 0.0, 1.0));
        return AlongAxis(g.axis, 1 + kStretch * ramp);
    }
    if (g.arrival < 0) return {};
    // The floor on speed keeps tau growing, so even at speed 0 the wobble ends after 12 s.
    double tau = (now_ - g.arrival) * std::max(speed, 0.05f);
    float along = WobbleAlong(tau);
    if (along == 1) return {};
    animating_ = true;
    return AlongAxis(g.axis, along);
}

double MotionTracker::ThrownAge(const GameObject* body) {
    auto [it, fresh] = bodies_.try_emplace(body);
    if (fresh) it->second.since = now_;
    it->second.touched = true;
    return now_ - it->second.since;
}

}  // namespace quartet::look
