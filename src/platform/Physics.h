// A small rigid-body step for thrown pieces: kinematic bodies stay put; dynamic ones fall under
// gravity, move by their velocity and spin by their angular velocity, on the fixed 50 Hz step.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
public:
    bool isKinematic = true;
    bool useGravity = true;
    float mass = 1;
    float drag = 0;
    Vec3 velocity;
    Vec3 angularVelocity;  // degrees per second about the world axes, added to the Euler angles
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 degreesPerSecond) { angularVelocity += degreesPerSecond; }
};

class Collider : public Component {
public:
    bool enabled = false;
    Vec3 size{0.5f, 0.5f, 0.1f};
};

class Scene;
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
};
void PhysicsStep(Scene& scene, const PhysicsSettings& settings, float dt);

}  // namespace engine
