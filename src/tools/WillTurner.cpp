// Spinning about the object's own axes: this frame's turn is applied after the current rotation.
#include "tools/WillTurner.h"

#include <algorithm>
#include <cmath>

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace quartet {

namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Euler angles (z, then x, then y) of a rotation matrix.
engine::Vec3 EulerOf(const engine::Mat4& r) {
    float sx = std::clamp(-r.at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: y and z turn about the same axis, so z is folded into y.
        return {x * kRadToDeg, std::atan2(-r.at(2, 0), r.at(0, 0)) * kRadToDeg, 0};
    }
    return {x * kRadToDeg, std::atan2(r.at(0, 2), r.at(2, 2)) * kRadToDeg,
            std::atan2(r.at(1, 0), r.at(1, 1)) * kRadToDeg};
}

}  // namespace

void WillTurner::OnUpdate() {
    if (!isActivated) return;
    float dt = engine::Time().deltaTime;
    engine::Vec3 turn{spinSpeedX * dt, spinSpeedY * dt, spinSpeedZ * dt};
    engine::GameObject& o = gameObject();
    o.SetLocalEulerAngles(EulerOf(engine::Mat4::Euler(o.localEulerAngles()) * engine::Mat4::Euler(turn)));
}

}  // namespace quartet
