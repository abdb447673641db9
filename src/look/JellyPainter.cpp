// Drawing jelly quarters as glossy blobs.
#include "look/JellyPainter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "look/JellyLayout.h"
#include "look/SymbolShapes.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/sdl/Digest.h"
#include "platform/sdl/RoundedBox.h"

namespace quartet::look {

// Drawing code: the engine's shapes, batches and math read unqualified here.
using namespace engine;
using namespace engine::sdl;

namespace {

// The group and the piece the game linked the quarter to.
const GameObject* GroupOf(const MeshRenderer& mesh) { return mesh.group ? mesh.group : &mesh.gameObject(); }

// Looks on the linked piece first and falls back to the mesh's own object when no piece is linked.
// The result can be null, so callers test it before use.
template <class T>
T* OnPiece(const MeshRenderer& mesh) {
    return (mesh.piece ? mesh.piece : &mesh.gameObject())->GetComponent<T>();
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Body turns a group-space height into a blend: -0.5 gives bottom, 0.5 gives top, and 0.25 gives
// 0.75 of the way up. Heights outside the cell are clamped. Because the height is the group's and
// not the quarter's, joined quarters continue one gradient across their join.
struct Palette {
    Color top, bottom;
    Color Body(float groupY) const { return Lerp(bottom, top, std::clamp(groupY + 0.5f, 0.0f, 1.0f)); }
    Color Rim(float groupY) const { return Scaled(Body(groupY), 0.8f); }
};

// White takes the color's own alpha, so lightening never changes how opaque a fading quarter is. A
// channel of 0.5 becomes 0.62 at the top and 0.43 at the bottom.
Palette PaletteFor(Color c) {
    Color white{1, 1, 1, c.a};
    return {Lerp(c, white, 0.24f), Scaled(c, 0.86f)};
}

}  // namespace

// The order is fixed: motion needs the gathered groups, sorting needs both the joins and each
// group's stillness, and the digests need the sorted lists. From the sorting step on, resting_ and
// live_ point into items_, so items_ must not grow or be reordered until the next Prepare rebuilds
// everything.
void JellyPainter::Prepare(const std::vector<MeshRenderer*>& quarters, const WorldProjection& projection) {
    GatherQuarters(quarters, projection);
    FollowMotion();
    JoinBlobs();
    SortRestingFromLive();
    DigestResting(projection);
    OrderLive();
}

// Fills items_ and infos_ in step, one entry each per mesh. The shared index matters later:
// JoinBlobs copies joins by position, and a blob number is itself an index into items_.
void JellyPainter::GatherQuarters(const std::vector<MeshRenderer*>& quarters,
                                  const WorldProjection& projection) {
    std::vector<Item>& items = items_;
    items.clear();
    items.reserve(quarters.size());
    infos_.clear();
    infos_.reserve(quarters.size());
    groups_.clear();
    for (MeshRenderer* mesh : quarters) {
        const GameObject& shape = mesh->gameObject();
        Item item;
        item.mesh = mesh;
        item.group = GroupOf(*mesh);
        item.color = mesh->materials.empty() ? Color{} : mesh->materials.front().color;
        item.symbol = mesh->symbol;
        auto [it, fresh] = groups_.try_emplace(item.group);
        // The group's matrix and its inverse are worked out once, at its first quarter, and shared
        // by the others.
        if (fresh) {
            it->second.world = item.group->WorldMatrix();
            it->second.inverse = it->second.world.AffineInverse();
        }
        if (auto* animator = OnPiece<Animator>(*mesh)) {
            // The group keeps the latest trigger time found among its quarters, or -1 when none
            // has fired. The speed is simply that of the last quarter whose piece has an animator.
            if (!animator->triggers.empty())
                it->second.lastTrigger = std::max(it->second.lastTrigger, animator->triggers.back().time);
            it->second.speed = animator->GetFloat("speed", 1);
        }
        Mat4 shapeWorld = shape.WorldMatrix();
        item.toGroup = it->second.inverse * shapeWorld;
        // Both start undeformed; FollowMotion later replaces draw alone, so rest stays available
        // for painting the quarter as it will settle.
        item.rest = item.draw = shapeWorld;
        // A body that physics moves marks the quarter as thrown. Its alpha holds for kFadeDelay
        // and then falls linearly: at age 0.65 s the fade is (0.65 - 0.25) / 0.8 = 0.5, so half
        // the alpha is left.
        if (auto* body = OnPiece<RigidBody>(*mesh); body && !body->isKinematic) {
            item.thrown = true;
            double age = motion_.ThrownAge(&body->gameObject());
            float fade = static_cast<float>(std::clamp((age - kFadeDelay) / kFadeSeconds, 0.0, 1.0));
            item.color.a *= 1 - fade;
        }
        item.depth = projection.Depth(shapeWorld.TransformPoint({0.25f, 0.25f, 0}));
        // A thrown quarter is passed as not settled, so JoinQuarters gives it no quadrant and no
        // partners, and its blob is its own index.
        infos_.push_back({item.group, item.toGroup, item.color, !item.thrown});
        items.push_back(item);
    }
}

// Asks the tracker once per group, not per quarter, then hands the resulting deformation to the
// quarters.
void JellyPainter::FollowMotion() {
    for (auto& [group, g] : groups_) {
        g.deform = motion_.ObserveGroup(group, g.world, g.lastTrigger, g.speed);
        g.still = g.deform.IsIdentity() && !motion_.IsMoving(group);
    }
    for (Item& item : items_) {
        const GroupMotion& g = groups_[item.group];
        if (!item.thrown && !g.deform.IsIdentity() && !item.mesh->still) {
            // Read right to left: mesh to group space, deform there, then out to the world.
            // Deforming in group space stretches the quarters as one shape, so joined edges stay
            // together. Thrown quarters and those whose mesh is marked still skip this and keep
            // their plain matrix.
            item.groupDraw = g.world * g.deform.Matrix();
            item.draw = item.groupDraw * item.toGroup;
        } else {
            item.groupDraw = g.world;
        }
    }
}

void JellyPainter::JoinBlobs() {
    auto joins = JoinQuarters(infos_);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].join = joins[i];
}

// Two passes are needed because a single quarter decides for its whole group: the first collects
// the groups, the second files each quarter under its group's verdict.
void JellyPainter::SortRestingFromLive() {
    // A group rests only when every quarter of it does: a piece popping in keeps it live. A
    // live group whose quarters are all in place and which no longer moves only wobbles.
    std::set<const GameObject*> liveGroups, unplacedGroups;
    for (const Item& item : items_) {
        if (item.join.quadrant < 0 || item.thrown) unplacedGroups.insert(item.group);
        if (item.join.quadrant < 0 || !groups_[item.group].still) liveGroups.insert(item.group);
    }
    resting_.clear();
    live_.clear();
    settlingItems_.clear();
    for (const Item& item : items_) {
        const bool live = liveGroups.count(item.group) > 0;
        (live ? live_ : resting_).push_back(&item);
        // What is left here is a group in place and not moving that still has a deformation. Its
        // quarters stay in live_ as well; the copies describe the same quarters without the
        // wobble.
        if (live && !unplacedGroups.count(item.group) && !motion_.IsMoving(item.group)) {
            Item atRest = item;
            atRest.draw = item.rest;
            atRest.groupDraw = groups_[item.group].world;
            settlingItems_.push_back(atRest);
        }
    }
    // Pointers are taken only once settlingItems_ is complete, since push_back may move its
    // elements and leave earlier pointers dangling.
    settling_.clear();
    for (const Item& item : settlingItems_) settling_.push_back(&item);
}

void JellyPainter::DigestResting(const WorldProjection& projection) {
    restingGroups_ = DigestGroups(resting_, projection);
    settlingGroups_ = DigestGroups(settling_, projection);
    DigestPictures(projection);
}

namespace {

// Describes the group's plane in the window by its projected origin and the window vectors of one
// unit along x and y. If one of the three points cannot be projected, the frame is the default
// one.
PiecePainter::GroupFrame FrameOf(const Mat4& groupToWorld, const WorldProjection& projection) {
    Vec2 o, x, y;
    if (!projection.Project(groupToWorld.TransformPoint({0, 0, 0}), o) ||
        !projection.Project(groupToWorld.TransformPoint({1, 0, 0}), x) ||
        !projection.Project(groupToWorld.TransformPoint({0, 1, 0}), y))
        return {};
    return {o, x - o, y - o};
}

}  // namespace

// Used by both digests, so a new property that changes how a quarter is drawn belongs here.
// Placement is left out: DigestGroups adds the world matrix first, DigestPictures the
// group-relative one.
void JellyPainter::AddLook(Digest& digest, const Item& item) const {
    for (float f : {item.color.r, item.color.g, item.color.b, item.color.a}) digest.Add(f);
    // Field by field: the struct's padding bytes hold nothing defined.
    digest.Add(item.join.joinX);
    digest.Add(item.join.joinY);
    digest.Add(item.join.notch);
    // The blob by the quadrant of its first quarter: its index in the frame's list moves
    // whenever a quarter ahead of it comes or goes.
    digest.Add(items_[static_cast<std::size_t>(item.join.blob)].join.quadrant);
    digest.Add(std::string_view(item.symbol));
}

// Unlike DigestGroups, this digests quarters relative to their group, so a picture's look survives
// the group sliding across the board, while its frame and rectangle follow the move.
void JellyPainter::DigestPictures(const WorldProjection& projection) {
    // A group whose quarters are not all in place (one thrown or popping in) has no picture.
    std::set<const GameObject*> unplaced, live;
    for (const Item& item : items_)
        if (item.join.quadrant < 0 || item.thrown) unplaced.insert(item.group);
    for (const Item* item : live_) live.insert(item->group);
    std::map<const GameObject*, Digest> looks;
    std::set<const GameObject*> still;
    for (const Item& item : items_) {
        if (unplaced.count(item.group)) continue;
        Digest& digest = looks[item.group];
        for (float f : item.toGroup.m) digest.Add(f);
        AddLook(digest, item);
        if (item.mesh->still) still.insert(item.group);
    }
    pictures_.clear();
    for (auto& [group, digest] : looks) {
        const GroupMotion& motion = groups_[group];
        GroupPicture picture;
        picture.at = FrameOf(motion.world, projection);
        // A still piece is drawn unstretched, and so is its group's picture.
        picture.drawn = still.count(group) || motion.deform.IsIdentity()
                            ? picture.at
                            : FrameOf(motion.world * motion.deform.Matrix(), projection);
        // The size of the group in the window is part of its look (kept to a 64th of a pixel).
        for (float f : {picture.at.unitX.x, picture.at.unitX.y, picture.at.unitY.x, picture.at.unitY.y})
            digest.Add(std::round(f * 64) / 64);
        // The unit vectors are in the digest but the group's window position is not. Rounding
        // hides tiny jitter: 40.003 px becomes 2560 / 64 = 40, the same as 40 exactly.
        picture.look = digest.Value();
        RestingGroup& rest = picture.rest;
        // The rectangle starts inside out, so the first corner sets all four sides. It covers the
        // undeformed cell, whatever the wobble.
        rest = {picture.look, 1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            const Vec2 p = picture.at.ToWindow(corner);
            rest.x0 = std::min(rest.x0, p.x);
            rest.y0 = std::min(rest.y0, p.y);
            rest.x1 = std::max(rest.x1, p.x);
            rest.y1 = std::max(rest.y1, p.y);
        }
        picture.live = live.count(group) > 0;
        pictures_[group] = picture;
    }
}

// Digests each group's quarters in list order, including which mesh each one is and its full
// matrix, so a group that moves gets a new value.
JellyPainter::RestingGroups JellyPainter::DigestGroups(const std::vector<const Item*>& items,
                                                       const WorldProjection& projection) {
    std::map<const GameObject*, Digest> digests;
    for (const Item* resting : items) {
        const Item& item = *resting;
        Digest& digest = digests[item.group];
        digest.Add(item.mesh);
        // Settling copies carry their rest matrix here, so a wobbling group already has the digest
        // it will have at rest, as long as nothing else about it changes.
        for (float f : item.draw.m) digest.Add(f);
        AddLook(digest, item);
    }
    RestingGroups out;
    for (auto& [group, digest] : digests) {
        RestingGroup g{digest.Value(), 1e9f, 1e9f, -1e9f, -1e9f};
        const Mat4& world = groups_[group].world;
        for (Vec3 corner :
             {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{0.5f, 0.5f, 0}, Vec3{-0.5f, 0.5f, 0}}) {
            Vec2 p;
            // Corners that cannot be projected are skipped. If all four fail, the rectangle stays
            // inside out, with x0 greater than x1.
            if (!projection.Project(world.TransformPoint(corner), p)) continue;
            g.x0 = std::min(g.x0, p.x);
            g.y0 = std::min(g.y0, p.y);
            g.x1 = std::max(g.x1, p.x);
            g.y1 = std::max(g.y1, p.y);
        }
        out[group] = g;
    }
    return out;
}

// Depths are compared in hundredths, so 5.001 and 5.004 both round to 500 and tie. The stable sort
// then keeps scene order, which stops nearly level quarters from swapping between frames. Rounding
// each side, rather than testing for a small difference, keeps the ordering consistent for the
// sort.
void JellyPainter::OrderLive() {
    std::stable_sort(live_.begin(), live_.end(), [](const Item* a, const Item* b) {
        return std::round(a->depth * 100) > std::round(b->depth * 100);
    });
}

void JellyPainter::PaintResting(const WorldProjection& projection, const Flush& flush,
                                const std::set<const GameObject*>* only) {
    PaintInLayers(resting_, projection, flush, only);
}

void JellyPainter::PaintSettling(const WorldProjection& projection, const Flush& flush,
                                 const std::set<const GameObject*>* only) {
    PaintInLayers(settling_, projection, flush, only);
}

// A wide highlight reaches across a join onto the neighbouring quarter, so the bodies must all be
// down before the first highlight, and highlights before symbols. The flush between layers keeps
// that order. A null only means the whole list.
void JellyPainter::PaintInLayers(const std::vector<const Item*>& items, const WorldProjection& projection,
                                 const Flush& flush, const std::set<const GameObject*>* only) {
    auto wanted = [only](const Item* item) { return !only || only->count(item->group); };
    for (const Item* item : items)
        if (wanted(item)) PaintQuarter(*item, projection);
    flush();
    // The full items_ is passed, not the list being painted, because a highlight depends on the
    // other quarters of its blob.
    for (const Item* item : items)
        if (wanted(item)) PaintHighlight(*item, items_, projection);
    flush();
    for (const Item* item : items)
        if (wanted(item)) PaintSymbolOn(*item, projection);
    flush();
}

void JellyPainter::PaintPictures(const WorldProjection& projection, const Flush& flush,
                                 const std::set<const GameObject*>& only) {
    std::vector<Item> atRest;
    for (const Item& item : items_) {
        if (!only.count(item.group)) continue;
        Item undeformed = item;
        undeformed.draw = item.rest;
        undeformed.groupDraw = groups_[item.group].world;
        atRest.push_back(undeformed);
    }
    std::vector<const Item*> list;
    // As with settling_, pointers wait until the vector of copies has stopped growing. The copies
    // are already filtered, so no group set is passed on.
    for (const Item& item : atRest) list.push_back(&item);
    PaintInLayers(list, projection, flush, nullptr);
}

// Each quarter is finished before the next one starts, so a nearer quarter covers the gloss and
// symbol of a farther one. The highlight and symbol stay in the batch until the next quarter's
// flush or the last one.
void JellyPainter::PaintLive(const WorldProjection& projection, const Flush& flush,
                             const std::set<const GameObject*>* skip) {
    for (const Item* item : live_) {
        if (skip && skip->count(item->group)) continue;
        PaintQuarter(*item, projection);
        flush();
        PaintHighlight(*item, items_, projection);
        PaintSymbolOn(*item, projection);
    }
    flush();
}

void JellyPainter::PaintSymbolOn(const Item& item, const WorldProjection& projection) {
    if (item.symbol.empty() || item.color.a <= 0.004f) return;
    // The middle of the quarter's face, upright whatever the piece's turn or spin.
    const float middle = (kGap / 2 + 0.5f - kOuterMargin) / 2;
    // The second point lies one symbol radius along the mesh's x axis. Only the distance between
    // the two projected points is used, so the symbol scales with the quarter but does not turn
    // with it.
    Vec2 centre, side;
    if (!projection.Project(item.draw.TransformPoint({middle, middle, 0}), centre) ||
        !projection.Project(item.draw.TransformPoint({middle + kSymbolRadius, middle, 0}), side))
        return;
    PaintSymbol(batch_, item.symbol, centre, (side - centre).Length(), SymbolInkFor(item.color));
}

// Builds two outlines in mesh space, the edge and the same shape inset by the rim, projects both
// and fills from the centre through the inner to the outer. Points are paired by index, so both
// outlines must have the same number of them.
void JellyPainter::PaintQuarter(const Item& item, const WorldProjection& projection) {
    if (item.color.a <= 0.004f) return;
    const QuarterJoin& j = item.join;
    Vec2 a, b;
    if (!projection.Project(item.draw.TransformPoint({0, 0, 0}), a) ||
        !projection.Project(item.draw.TransformPoint({0.5f, 0, 0}), b))
        return;
    const float pixelsPerUnit = (b - a).Length() * 2;
    // Joined quarters overlap by about a pixel: two edges that merely meet leave a faint line
    // where the rasteriser covers neither.
    const float overlap = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 0;
    const float edge = 0.5f - kOuterMargin;
    // An unjoined inner edge stops 0.025 short of the cell's centre line, so two neighbours leave
    // the full 0.05 gap. A joined one runs past the line by the overlap; at 60 px per unit that is
    // 1/60. The outer edges sit at 0.5 - 0.06 = 0.44.
    RoundedBox box{j.joinX ? -overlap : kGap / 2, j.joinY ? -overlap : kGap / 2, edge, edge, {}, {}};
    box.radius[kUpperRight] = kOuterRadius;
    // A corner touching a joined edge is square, since rounding it would open a nick in the blob.
    // The lower right corner lies on the y = 0 side, the upper left on the x = 0 side, and the
    // lower left on both.
    box.radius[kLowerRight] = j.joinY ? 0 : kInnerRadius;
    box.radius[kUpperLeft] = j.joinX ? 0 : kInnerRadius;
    box.radius[kLowerLeft] = j.joinX || j.joinY ? 0 : kInnerRadius;
    // The box starts at -overlap here, so adding the overlap puts the notch's inner corner at
    // 0.025, in line with the unjoined edges.
    if (j.notch) box.notch[kLowerLeft] = kGap / 2 + overlap;

    // The inset is left out along joined edges, so the body color runs right up to the neighbour.
    RoundedBox in = box;
    if (!j.joinX) in.xmin += kRim;
    if (!j.joinY) in.ymin += kRim;
    in.xmax -= kRim;
    in.ymax -= kRim;
    // Rounded corners shrink with the inset to keep the rim's width even: 0.17 becomes 0.135 and
    // 0.045 becomes 0.01. Square corners stay square.
    for (int c = 0; c < 4; ++c)
        if (box.radius[c] > 0) in.radius[c] = std::max(box.radius[c] - kRim, 0.0f);
    if (j.notch) in.notch[kLowerLeft] = kGap / 2 + overlap + kRim;

    std::array<int, 4> segments;
    // Counts come from the outer radii and serve both outlines. Taking them from the smaller inner
    // radii could give different counts and break the pairing.
    for (int c = 0; c < 4; ++c) segments[c] = SegmentsFor(box.radius[c] * pixelsPerUnit);

    outer_.clear();
    inner_.clear();
    AppendOutline(box, segments, outer_);
    AppendOutline(in, segments, inner_);
    const std::size_t n = outer_.size();

    // Which outline points lie on a joined edge: those take the body color, not the rim's, so
    // the rim does not draw a line along the join.
    std::vector<bool> onJoin(n, false);
    {
        std::size_t i = 0;
        // Walks the outline corner by corner, three points for a notch and segments + 1 for an
        // arc. A corner's first point lies on the edge the walk arrives along and its last on the
        // edge it leaves by, so just those two can touch a join. These counts must match what
        // AppendOutline emits.
        for (int c = 0; c < 4; ++c) {
            std::size_t count = box.notch[c] > 0 ? 3 : static_cast<std::size_t>(segments[c]) + 1;
            bool inJoined = (c == kLowerLeft && j.joinX) || (c == kLowerRight && j.joinY);
            bool outJoined = (c == kLowerLeft && j.joinY) || (c == kUpperLeft && j.joinX);
            if (inJoined) onJoin[i] = true;
            if (outJoined) onJoin[i + count - 1] = true;
            i += count;
        }
    }

    Palette palette = PaletteFor(item.color);
    window_.resize(n);
    windowInner_.resize(n);
    outerColors_.resize(n);
    innerColors_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 po{outer_[i].x, outer_[i].y, 0}, pi{inner_[i].x, inner_[i].y, 0};
        // One point that cannot be projected drops the whole quarter; nothing has reached the
        // batch yet.
        if (!projection.Project(item.draw.TransformPoint(po), window_[i]) ||
            !projection.Project(item.draw.TransformPoint(pi), windowInner_[i]))
            return;
        // Heights use the undeformed toGroup, so the shading does not shift while the group
        // stretches or wobbles.
        float yo = item.toGroup.TransformPoint(po).y, yi = item.toGroup.TransformPoint(pi).y;
        outerColors_[i] = onJoin[i] ? palette.Body(yo) : palette.Rim(yo);
        innerColors_[i] = palette.Body(yi);
    }
    Vec3 centre{0.25f, 0.25f, 0};
    Vec2 centreWindow;
    if (!projection.Project(item.draw.TransformPoint(centre), centreWindow)) return;
    // Edges along a join stay sharp: the neighbour of the same color continues the body there.
    constexpr float kOnLine = 1e-4f;
    auto onJoinX = [&](Vec2 p) { return j.joinX && std::fabs(p.x - box.xmin) < kOnLine; };
    auto onJoinY = [&](Vec2 p) { return j.joinY && std::fabs(p.y - box.ymin) < kOnLine; };
    // The buffer grows but never shrinks, so it may be longer than this outline; the span passed
    // to FillRings is cut to n.
    if (featheredSize_ < n) {
        feathered_ = std::make_unique<bool[]>(n);
        featheredSize_ = n;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = outer_[i], q = outer_[(i + 1) % n];
        // Edge i runs from point i to the next, wrapping at the end. It stays sharp only if both
        // ends lie on the same joined side. The two edges of a notch each have an end off the
        // join, so they are feathered.
        feathered_[i] = !((onJoinX(p) && onJoinX(q)) || (onJoinY(p) && onJoinY(q)));
    }
    std::span<const Vec2> rings[] = {windowInner_, window_};
    std::span<const Color> colors[] = {innerColors_, outerColors_};
    batch_.FillRings(centreWindow, palette.Body(item.toGroup.TransformPoint(centre).y), rings, colors,
                     kFeather, std::span<const bool>(feathered_.get(), n));
}

// Each quarter decides by itself whether it carries its blob's highlight, by comparing centres in
// group space, so the order of painting does not matter.
void JellyPainter::PaintHighlight(const Item& item, const std::vector<Item>& items,
                                  const WorldProjection& projection) {
    if (item.color.a <= 0.004f) return;
    // One highlight per blob, on its upper-left quarter.
    Vec3 mine = item.toGroup.TransformPoint({0.25f, 0.25f, 0});
    bool wide = false;
    if (item.join.quadrant >= 0) {
        for (const Item& other : items) {
            // When item is a copy, as for settling groups and pictures, it meets its original in
            // items_. That one has the same centre, so it neither cancels nor widens the
            // highlight.
            if (&other == &item || other.join.blob != item.join.blob) continue;
            Vec3 c = other.toGroup.TransformPoint({0.25f, 0.25f, 0});
            // A blob mate that is higher, or level and further left, takes the highlight instead.
            // With both upper quarters joined, the right one returns here and the left one finds a
            // mate to its right and goes wide.
            if (c.y > mine.y + 0.1f || (std::fabs(c.y - mine.y) < 0.1f && c.x < mine.x - 0.1f)) return;
            if (std::fabs(c.y - mine.y) < 0.1f && c.x > mine.x + 0.1f) wide = true;
        }
    }
    // Settled blobs keep the highlight upright in the group's space; flying pieces carry it.
    Mat4 toWorld;
    Vec2 centre, radii;
    if (item.join.quadrant >= 0) {
        toWorld = item.groupDraw;
        // The wide ellipse spans x from -0.34 to 0.26, across both upper quarters. A narrow one on
        // the upper left quarter is centred at (-0.28, 0.335).
        centre = wide ? Vec2{-0.04f, mine.y + 0.085f} : Vec2{mine.x - 0.03f, mine.y + 0.085f};
        radii = wide ? Vec2{0.3f, 0.085f} : Vec2{0.15f, 0.075f};
    } else {
        toWorld = item.draw;
        centre = {0.2f, 0.32f};
        radii = {0.15f, 0.075f};
    }
    float alpha = item.color.a;
    std::vector<Vec2> unit;
    AppendEllipse(centre, radii, 18, unit);
    window_.resize(unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i)
        if (!projection.Project(toWorld.TransformPoint({unit[i].x, unit[i].y, 0}), window_[i])) return;
    Vec2 c;
    if (!projection.Project(toWorld.TransformPoint({centre.x, centre.y, 0}), c)) return;
    // The glow is brightest at its centre and clear at its rim. Multiplying by the quarter's alpha
    // makes the gloss of a thrown piece fade along with its body.
    batch_.FillGlow(c, window_, {1, 1, 1, 0.55f * alpha}, {1, 1, 1, 0});
    // A small bright glint at the highlight's left end.
    Vec2 glint{centre.x - radii.x * 0.55f, centre.y - 0.005f};
    unit.clear();
    AppendEllipse(glint, {0.035f, 0.028f}, 12, unit);
    window_.resize(unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i)
        if (!projection.Project(toWorld.TransformPoint({unit[i].x, unit[i].y, 0}), window_[i])) return;
    // A failure from here on costs just the glint, as the larger glow is already in the batch.
    if (!projection.Project(toWorld.TransformPoint({glint.x, glint.y, 0}), c)) return;
    batch_.FillGlow(c, window_, {1, 1, 1, 0.9f * alpha}, {1, 1, 1, 0});
}

}  // namespace quartet::look
