// Camera projection.
#include "platform/sdl/WorldProjection.h"

#include <cmath>

namespace engine::sdl {

// Takes world points into camera space, scales them by focal length over depth around the centre
// of the reference frame, and lets the letterbox map the result to window pixels.
WorldProjection::WorldProjection(const Mat4& cameraToWorld, float fieldOfViewDegrees,
                                 const Letterbox& letterbox)
    : view_(cameraToWorld.AffineInverse()), letterbox_(letterbox) {
    float half = std::tan(fieldOfViewDegrees * kDegToRad / 2);
    // A 90 degree field makes half 1, so a reference height of 1000 gives a focal length of 500. A
    // field near zero falls back to 1, avoiding a huge or infinite quotient.
    focal_ = half > 1e-4f ? letterbox.ReferenceSize().y / 2 / half : 1;
}

bool WorldProjection::Project(Vec3 world, Vec2& window) const {
    Vec3 v = view_.TransformPoint(world);
    // Rejecting these depths also keeps the division below away from zero; window is left
    // unchanged.
    if (v.z <= kNear) return false;
    Vec2 ref = letterbox_.ReferenceSize();
    window = letterbox_.ToWindow({ref.x / 2 + v.x * focal_ / v.z, ref.y / 2 + v.y * focal_ / v.z});
    return true;
}

float WorldProjection::PixelsPerUnit(float depth) const {
    return depth <= kNear ? 0 : focal_ / depth * letterbox_.Scale();
}

}  // namespace engine::sdl
