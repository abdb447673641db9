// WorldProjection: the perspective of the scene's camera, onto the letterboxed reference frame
// and from there to window pixels. The camera looks along its own +z with y up; the vertical
// field of view spans the reference frame's height, so world and UI line up at every window size.
#pragma once

#include "platform/Math.h"
#include "platform/sdl/Letterbox.h"

namespace engine::sdl {

class WorldProjection {
public:
    WorldProjection() = default;
    WorldProjection(const Mat4& cameraToWorld, float fieldOfViewDegrees, const Letterbox& letterbox);

    // Window pixels of a world point; false when it lies at or behind the near plane.
    bool Project(Vec3 world, Vec2& window) const;
    // Distance in front of the camera (view-space z).
    float Depth(Vec3 world) const { return view_.TransformPoint(world).z; }
    // Window pixels per world unit for something this far in front of the camera.
    float PixelsPerUnit(float depth) const;

    static constexpr float kNear = 0.05f;

private:
    Mat4 view_;
    float focal_ = 1;  // reference pixels per world unit at depth 1
    Letterbox letterbox_;
};

}  // namespace engine::sdl
