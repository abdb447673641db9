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

namespace {

bool IsSelfOrAncestor(const GameObject& o, const GameObject* of) {
    for (; of; of = of->parent())
        if (of == &o) return true;
    return false;
}

}  // namespace

void PhysicsStep(Scene& scene, const PhysicsSettings& settings, float dt) {
    // Thrown pieces of one group share their parent: its world matrix and inverse are worked out
    // once, until a moved body is that parent or above it.
    const GameObject* cachedParent = nullptr;
    Mat4 world, inverse;
    for (RigidBody* body : scene.ActiveBodies()) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += settings.gravity * dt;
        if (body->drag > 0) body->velocity = body->velocity * (1.0f / (1.0f + body->drag * dt));
        GameObject& o = body->gameObject();
        // What position() and SetPosition() would do, with the parent's matrices from the cache.
        if (GameObject* parent = o.parent()) {
            if (parent != cachedParent) {
                world = parent->WorldMatrix();
                inverse = world.AffineInverse();
                cachedParent = parent;
            }
            o.localPosition =
                inverse.TransformPoint(world.TransformPoint(o.localPosition) + body->velocity * dt);
        } else {
            o.localPosition = o.localPosition + body->velocity * dt;
        }
        o.SetLocalEulerAngles(o.localEulerAngles() + body->angularVelocity * dt);
        // The body's own turn and move change the matrices of everything below it.
        if (IsSelfOrAncestor(o, cachedParent)) cachedParent = nullptr;
    }
}

}  // namespace engine
