// ParticleBurst: the particles of a ParticleSystem's latest Play(), simulated from the play time
// alone (no state), so any frame can be drawn on its own and a screenshot is repeatable. Each
// particle flies out from the origin at up to the system's speed, falls a little, shrinks and
// fades over the system's lifetime.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Rendering.h"

namespace engine::sdl {

struct Particle {
    Vec3 position;
    float size = 0;  // world units
    float alpha = 0;
};

void BurstParticles(const ParticleSystem& system, Vec3 origin, double now, std::vector<Particle>& out);

}  // namespace engine::sdl
