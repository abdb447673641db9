// Stateless particle bursts.
#include "platform/sdl/ParticleBurst.h"

#include <cmath>
#include <cstdint>

namespace engine::sdl {

namespace {

// Computes the particles of a burst afresh from the play count, the start time and the origin,
// keeping nothing between calls. BurstParticles hashes play and place into a seed, derives a state
// per particle index and draws angle, speed, lift and depth from it with successive Unit calls, so
// the order of those calls decides the look.
std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Advances the state and keeps its upper 24 bits, which a float holds exactly: the result lies in
// [0, 1) and never rounds up to 1.
float Unit(std::uint32_t& state) {
    state = Mix(state + 0x9e3779b9U);
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void BurstParticles(const ParticleSystem& system, Vec3 origin, double now, std::vector<Particle>& out) {
    out.clear();
    if (system.playCount <= 0 || system.lastPlayTime < 0 || system.lifetime <= 0) return;
    const float t = static_cast<float>(now - system.lastPlayTime);
    if (t < 0 || t >= system.lifetime) return;
    const float life = t / system.lifetime;
    // The seed depends on where and which play this is, so neighbouring bursts differ.
    std::uint32_t seed = Mix(static_cast<std::uint32_t>(system.playCount) * 2654435761U ^
                             static_cast<std::uint32_t>(std::lround(origin.x * 64)) * 40503U ^
                             static_cast<std::uint32_t>(std::lround(origin.y * 64)) * 9973U);
    constexpr float kGravity = 5.0f, kDrag = 1.8f;
    for (int i = 0; i < system.burstCount; ++i) {
        std::uint32_t s = Mix(seed + static_cast<std::uint32_t>(i) * 0x632be5abU);
        float angle = Unit(s) * 6.2831853f;
        float speed = system.speed * (0.35f + 0.65f * Unit(s));
        float lift = 0.3f + 0.4f * Unit(s);
        float toward = -0.8f * Unit(s);  // a little toward the viewer
        Vec3 v{std::cos(angle) * speed, std::sin(angle) * speed + lift * speed * 0.5f, toward * speed};
        // Velocity decays with drag: distance = v (1 - e^-kt) / k.
        float travel = (1 - std::exp(-kDrag * t)) / kDrag;
        Particle p;
        p.position = origin + v * travel + Vec3{0, -0.5f * kGravity * t * t, 0};
        float base = 0.05f + 0.07f * Unit(s);
        // Halfway through its life a particle has 70% of its base size and an alpha of 0.75; it
        // ends at 40% and 0.
        p.size = base * (1 - 0.6f * life);
        p.alpha = 1 - life * life;
        out.push_back(p);
    }
}

}  // namespace engine::sdl
