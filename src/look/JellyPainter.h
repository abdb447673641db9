// JellyPainter: draws the "jelly-quarter" meshes of the world. Each quarter is a rounded box in
// its mesh space (outer corner well rounded, inner corners slightly), projected through its
// object's world matrix, with a body gradient lighter at the top, a faintly darker rim and one
// glossy highlight per blob. Joined quarters (JellyLayout) meet without a seam; resting groups
// stretch while they slide and wobble on arrival (MotionTracker); thrown pieces fade as they fly.
// A quarter whose mesh names a symbol wears it upright in its middle, thrown or not.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "look/EngineNames.h"
#include "look/JellyLayout.h"
#include "look/MotionTracker.h"
#include "platform/Rendering.h"
#include "platform/sdl/Painters.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/WorldProjection.h"

namespace engine::sdl {
class Digest;
}  // namespace engine::sdl

namespace quartet::look {

class JellyPainter : public PiecePainter {
public:
    explicit JellyPainter(ShapeBatch& batch) : batch_(batch) {}

    void BeginFrame(double now) override { motion_.BeginFrame(now); }
    void EndFrame() override { motion_.EndFrame(); }
    // Takes the frame's quarters (in scene order) and sorts them into resting ones (in their
    // place, their group neither moving nor wobbling) and live ones, so a caller can keep the
    // resting ones' pixels while their groups' digests hold. A resting group's rectangle is
    // that of its cell.
    void Prepare(const std::vector<MeshRenderer*>& quarters, const WorldProjection& projection) override;
    const RestingGroups& Resting() const override { return restingGroups_; }
    // Resting quarters never overlap one another: one layer. flush draws what the batch holds.
    // With `only`, just the quarters of those groups.
    void PaintResting(const WorldProjection& projection, const Flush& flush,
                      const std::set<const GameObject*>* only = nullptr) override;
    // Groups wobbling in their cell, as they will look once the wobble is over.
    const RestingGroups& Settling() const override { return settlingGroups_; }
    void PaintSettling(const WorldProjection& projection, const Flush& flush,
                       const std::set<const GameObject*>* only = nullptr) override;
    // Live quarters may overlap each other: drawn one by one, farthest first.
    void PaintLive(const WorldProjection& projection, const Flush& flush,
                   const std::set<const GameObject*>* skip = nullptr) override;
    // Every group with all its quarters in place, resting or not.
    const GroupPictures& Pictures() const override { return pictures_; }
    // Paints from what the last Prepare saw, without reaching into the scene again, so a caller
    // may draw pictures in a frame in which nothing changed.
    void PaintPictures(const WorldProjection& projection, const Flush& flush,
                       const std::set<const GameObject*>& only) override;
    bool Animating() const override { return motion_.Animating(); }

    // Shape of a quarter in cell units.
    static constexpr float kOuterMargin = 0.06f;  // from the cell's edge
    static constexpr float kGap = 0.05f;          // between quarters of different colors
    static constexpr float kOuterRadius = 0.17f;
    static constexpr float kInnerRadius = 0.045f;
    static constexpr float kRim = 0.035f;
    // Half the size of a color symbol: about 11 px across on a 6 x 6 board in the smallest window.
    static constexpr float kSymbolRadius = 0.15f;
    // How long a thrown piece takes to fade out, after a short delay.
    static constexpr double kFadeDelay = 0.25, kFadeSeconds = 0.8;

private:
    struct Item {
        MeshRenderer* mesh = nullptr;
        const GameObject* group = nullptr;
        Mat4 toGroup;    // mesh space to group space, undeformed (the gradient follows it)
        Mat4 rest;       // mesh space to world, undeformed
        Mat4 draw;       // mesh space to world, deformed
        Mat4 groupDraw;  // group space to world, deformed
        Color color;
        std::string symbol;  // the mesh's, kept so that painting never reaches into the scene
        bool thrown = false;
        float depth = 0;
        QuarterJoin join;
    };
    struct GroupMotion {
        double lastTrigger = -1;
        float speed = 1;
        Deform deform;
        bool still = true;
        Mat4 world, inverse;
    };
    // The steps of Prepare, in order: the frame's quarters and their groups; how each group
    // moves (stretch, wobble); which quarters join into blobs; which groups rest, and which of
    // the live ones only wobble in place; the digest and rectangle of each resting group and of
    // each wobbling one as it will rest; the live quarters farthest first.
    void GatherQuarters(const std::vector<MeshRenderer*>& quarters, const WorldProjection& projection);
    void FollowMotion();
    void JoinBlobs();
    void SortRestingFromLive();
    void DigestResting(const WorldProjection& projection);
    void DigestPictures(const WorldProjection& projection);
    void OrderLive();
    RestingGroups DigestGroups(const std::vector<const Item*>& items, const WorldProjection& projection);
    // What a quarter looks like wherever it stands: color, joins, blob and symbol.
    void AddLook(engine::sdl::Digest& digest, const Item& item) const;
    // Body, then highlights, then symbols, each over the whole list.
    void PaintInLayers(const std::vector<const Item*>& items, const WorldProjection& projection,
                       const Flush& flush, const std::set<const GameObject*>* only);
    void PaintQuarter(const Item& item, const WorldProjection& projection);
    void PaintHighlight(const Item& item, const std::vector<Item>& items, const WorldProjection& projection);
    // The quarter's color symbol, when it has one.
    void PaintSymbolOn(const Item& item, const WorldProjection& projection);

    ShapeBatch& batch_;
    MotionTracker motion_;
    std::vector<Item> items_;
    std::vector<QuarterInfo> infos_;
    std::map<const GameObject*, GroupMotion> groups_;
    RestingGroups restingGroups_, settlingGroups_;
    GroupPictures pictures_;
    std::vector<const Item*> resting_, live_, settling_;
    std::vector<Item> settlingItems_;  // the wobbling quarters undeformed, as they will rest
    std::vector<Vec2> outer_, inner_, window_, windowInner_;
    std::vector<Color> outerColors_, innerColors_;
    // Which outline edges fade out (std::vector<bool> has no contiguous storage to span).
    std::unique_ptr<bool[]> feathered_;
    std::size_t featheredSize_ = 0;
};

}  // namespace quartet::look
