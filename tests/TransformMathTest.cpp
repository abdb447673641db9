// World matrices: the written-out TRS and the affine product agree with the full products, and
// the physics step moves bodies as position() and SetPosition() would, parents included.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Physics.h"

using namespace engine;

namespace {

void ExpectSameMatrix(const Mat4& a, const Mat4& b, const std::string& what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.m[static_cast<std::size_t>(i)], b.m[static_cast<std::size_t>(i)])
            << what << " entry " << i;
}

struct Transform {
    Vec3 t, euler, s;
};
const Transform kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1.5f, -2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-0.25f, 7, 0.5f}, {90, 90, 0}, {2, 0.5f, 1}},
    {{3, 1, -4}, {33.3f, 271.5f, 12}, {0.9f, 1.1f, -1}},
    {{0, 0, 2}, {359.9f, 180, 45}, {0, 3, 1}},
};

}  // namespace

TEST(TransformMathTest, TrsAndTheAffineProductEqualTheFullProducts) {
    for (const Transform& a : kTransforms) {
        Mat4 full = Mat4::Translation(a.t) * Mat4::Euler(a.euler) * Mat4::Scale(a.s);
        ExpectSameMatrix(Mat4::TRS(a.t, a.euler, a.s), full, "TRS");
        for (const Transform& b : kTransforms) {
            Mat4 other = Mat4::TRS(b.t, b.euler, b.s);
            ExpectSameMatrix(full.AffineTimes(other), full * other, "product");
        }
    }
}

class PhysicsStepTest : public EngineTest {};

TEST_F(PhysicsStepTest, BodiesMoveAsTheirWorldPositionWouldWithAMovingParentAbove) {
    // A spinning, moving body with two bodies below it: the first is stepped before its parent,
    // the second after it and so against the parent's new matrix.
    GameObject& parent = scene.CreateObject("Parent");
    parent.localPosition = {1, 2, 0};
    parent.localScale = {2, 2, 2};
    parent.SetLocalEulerAngles({0, 0, 30});
    auto makeBody = [&](GameObject& o, Vec3 velocity) -> RigidBody& {
        auto& body = o.AddComponent<RigidBody>();
        body.isKinematic = false;
        body.useGravity = false;
        body.velocity = velocity;
        return body;
    };
    GameObject& before = scene.CreateObject("Before", &parent);
    before.localPosition = {0.5f, 0, 0};
    makeBody(before, {0, 1, 0});
    makeBody(parent, {1, 0, 0}).angularVelocity = {0, 0, 90};
    GameObject& after = scene.CreateObject("After", &parent);
    after.localPosition = {0, 0.5f, 0};
    makeBody(after, {0, 1, 0});
    scene.FlushCreation();

    const float dt = 0.02f;
    Vec3 beforeWorld = before.position();
    Mat4 oldParent = parent.WorldMatrix();
    Vec3 afterLocal = after.localPosition;
    PhysicsStep(scene, PhysicsSettings{}, dt);

    EXPECT_NEAR(parent.localPosition.x, 1 + dt, 1e-6);
    EXPECT_NEAR(parent.localEulerAngles().z, 30 + 90 * dt, 1e-4);
    // Stepped against the old parent matrix: its world position moved by v * dt then.
    Vec3 expectedBefore = oldParent.AffineInverse().TransformPoint(beforeWorld + Vec3{0, dt, 0});
    EXPECT_NEAR(before.localPosition.x, expectedBefore.x, 1e-6);
    EXPECT_NEAR(before.localPosition.y, expectedBefore.y, 1e-6);
    // Stepped against the new one.
    Mat4 newParent = parent.WorldMatrix();
    Vec3 expectedAfter =
        newParent.AffineInverse().TransformPoint(newParent.TransformPoint(afterLocal) + Vec3{0, dt, 0});
    EXPECT_NEAR(after.localPosition.x, expectedAfter.x, 1e-6);
    EXPECT_NEAR(after.localPosition.y, expectedAfter.y, 1e-6);
    Vec3 stale =
        oldParent.AffineInverse().TransformPoint(oldParent.TransformPoint(afterLocal) + Vec3{0, dt, 0});
    EXPECT_GT(std::abs(stale.x - expectedAfter.x) + std::abs(stale.y - expectedAfter.y), 1e-4);

    // Kinematic and inactive bodies stay.
    before.GetComponent<RigidBody>()->isKinematic = true;
    after.SetActive(false);
    Vec3 b = before.localPosition, a = after.localPosition;
    PhysicsStep(scene, PhysicsSettings{}, dt);
    EXPECT_EQ(before.localPosition, b);
    EXPECT_EQ(after.localPosition, a);
}
