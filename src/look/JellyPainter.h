// JellyPainter: draws the "jelly-quarter" meshes of the world. Each quarter is a rounded box in
// its mesh space (outer corner well rounded, inner corners slightly), projected through its
// object's world matrix, with a body gradient lighter at the top, a faintly darker rim and one
// glossy highlight per blob. Joined quarters (JellyLayout) meet without a seam; resting groups
// stretch while they slide and wobble on arrival (MotionTracker); thrown pieces fade as they fly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "look/JellyLayout.h"
#include "look/MotionTracker.h"
#include "platform/Rendering.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/WorldProjection.h"

namespace engine::sdl {

class JellyPainter {
public:
    JellyPainter(ShapeBatch& batch, MotionTracker& motion) : batch_(batch), motion_(motion) {}

    // A group whose quarters all rest: a digest of everything that decides their look, and the
    // window rectangle (x0, y0, x1, y1) of its cell, which holds all that they draw.
    struct RestingGroup {
        std::uint64_t digest = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    using RestingGroups = std::map<const GameObject*, RestingGroup>;

    // Takes the frame's quarters (in scene order) and sorts them into resting ones (in their
    // place, their group neither moving nor wobbling) and live ones, so a caller can keep the
    // resting ones' pixels while their groups' digests hold.
    void Prepare(const std::vector<MeshRenderer*>& quarters, const WorldProjection& projection);
    const RestingGroups& Resting() const { return restingGroups_; }
    // Resting quarters never overlap one another: one layer. flush draws what the batch holds.
    // With `only`, just the quarters of those groups.
    void PaintResting(const WorldProjection& projection, const std::function<void()>& flush,
                      const std::set<const GameObject*>* only = nullptr);
    // Live quarters may overlap each other: drawn one by one, farthest first.
    void PaintLive(const WorldProjection& projection, const std::function<void()>& flush);

    // Shape of a quarter in cell units.
    static constexpr float kOuterMargin = 0.06f;  // from the cell's edge
    static constexpr float kGap = 0.05f;          // between quarters of different colors
    static constexpr float kOuterRadius = 0.17f;
    static constexpr float kInnerRadius = 0.045f;
    static constexpr float kRim = 0.035f;
    // How long a thrown piece takes to fade out, after a short delay.
    static constexpr double kFadeDelay = 0.25, kFadeSeconds = 0.8;

private:
    struct Item {
        MeshRenderer* mesh = nullptr;
        const GameObject* group = nullptr;
        Mat4 toGroup;    // mesh space to group space, undeformed (the gradient follows it)
        Mat4 draw;       // mesh space to world, deformed
        Mat4 groupDraw;  // group space to world, deformed
        Color color;
        bool thrown = false;
        float depth = 0;
        QuarterJoin join;
    };
    void PaintQuarter(const Item& item, const WorldProjection& projection);
    void PaintHighlight(const Item& item, const std::vector<Item>& items, const WorldProjection& projection);

    ShapeBatch& batch_;
    MotionTracker& motion_;
    std::vector<Item> items_;
    RestingGroups restingGroups_;
    std::vector<const Item*> resting_, live_;
    std::vector<Vec2> outer_, inner_, window_, windowInner_;
    std::vector<Color> outerColors_, innerColors_;
    // Which outline edges fade out (std::vector<bool> has no contiguous storage to span).
    std::unique_ptr<bool[]> feathered_;
    std::size_t featheredSize_ = 0;
};

}  // namespace engine::sdl
