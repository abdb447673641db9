// The fixed-step integration of dynamic bodies.
#include "platform/Physics.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    float m = mass > 0 ? mass : 1;
    // A force acts over one physics step; an impulse changes the velocity at once.
    velocity += mode == ForceMode::Impulse ? force / m : force * (0.02f / m);
}

void PhysicsStep(Scene& scene, const PhysicsSettings& settings, float dt) {
    for (RigidBody* body : scene.ActiveBodies()) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += settings.gravity * dt;
        if (body->drag > 0) body->velocity = body->velocity * (1.0f / (1.0f + body->drag * dt));
        GameObject& o = body->gameObject();
        // The parent's world matrix once for both ways, as position() and SetPosition() would.
        if (GameObject* parent = o.parent()) {
            Mat4 world = parent->WorldMatrix();
            o.localPosition = world.AffineInverse().TransformPoint(world.TransformPoint(o.localPosition) +
                                                                   body->velocity * dt);
        } else {
            o.localPosition = o.localPosition + body->velocity * dt;
        }
        o.SetLocalEulerAngles(o.localEulerAngles() + body->angularVelocity * dt);
    }
}

}  // namespace engine
