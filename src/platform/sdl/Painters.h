// What a game registers with the SceneRenderer to give its scene a look, by name: the look of
// each world mesh that rarely changes (MeshLook), the painter of the pieces that rest or move
// (PiecePainter), and the icons that UI images name (SpritePainter). The renderer itself knows
// no mesh, piece or icon of any game.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/Math.h"
#include "platform/Rendering.h"
#include "platform/sdl/RoundedBox.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/WorldProjection.h"

namespace engine {
class GameObject;
}

namespace engine::sdl {

// A world mesh drawn as a rounded box in its own space (x right, y up), lighter at the top,
// with a rim of rimWidth and, under an opaque one, a soft drop shadow.
struct MeshStyle {
    RoundedBox box;
    float radius = 0.1f;
    Color top, bottom, rim;
    float rimWidth = 0;
    bool shadow = false;
};
// The style of one mesh; a mesh with no registered look is a plain box of its own color.
using MeshLook = std::function<MeshStyle(const MeshRenderer& mesh)>;

// The pieces of the world that rest in place or move: each frame they are sorted into resting
// pieces (kept in the resting layer while their digests hold) and live ones, drawn every frame.
class PiecePainter {
public:
    // A resting piece group: a digest of everything that decides its look, and the window
    // rectangle (x0, y0, x1, y1) that holds all that it draws.
    struct RestingGroup {
        std::uint64_t digest = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    using RestingGroups = std::map<const GameObject*, RestingGroup>;
    using Flush = std::function<void()>;

    virtual ~PiecePainter() = default;
    // Around every frame, drawn or not, so that effects can follow time.
    virtual void BeginFrame(double /*now*/) {}
    virtual void EndFrame() {}
    // Takes the frame's meshes of this painter (in scene order) and sorts them.
    virtual void Prepare(const std::vector<MeshRenderer*>& meshes, const WorldProjection& projection) = 0;
    virtual const RestingGroups& Resting() const = 0;
    // Resting groups never overlap one another: one layer. With `only`, just those groups.
    virtual void PaintResting(const WorldProjection& projection, const Flush& flush,
                              const std::set<const GameObject*>* only = nullptr) = 0;
    // Groups in their place that still change by time alone (a wobble on arrival), each with the
    // digest and rectangle it will have once it rests, so that a caller can draw its resting
    // look ahead of time; PaintSettling draws that look (with `only`, just those groups).
    virtual const RestingGroups& Settling() const {
        static const RestingGroups none;
        return none;
    }
    virtual void PaintSettling(const WorldProjection& /*projection*/, const Flush& /*flush*/,
                               const std::set<const GameObject*>* /*only*/ = nullptr) {}
    // The live pieces; those of the groups in `skip` are left out (the caller draws them from
    // their pictures).
    virtual void PaintLive(const WorldProjection& projection, const Flush& flush,
                           const std::set<const GameObject*>* skip = nullptr) = 0;

    // Where a group's space lies in the window: the window points of its origin and of its unit
    // steps along x and y (the world's board plane faces the camera, so this is the whole map).
    struct GroupFrame {
        Vec2 origin, unitX, unitY;
        Vec2 ToWindow(Vec2 p) const { return origin + unitX * p.x + unitY * p.y; }
    };
    // A group whose look can be drawn once into a picture and then moved and stretched as a
    // whole: every piece in its place, none flying off or popping in. `look` digests the look
    // wherever the group stands; `rest` is its cell's window rectangle as it stands now, `at`
    // and `drawn` map its space undeformed and as it is drawn this frame (stretched by a slide,
    // squashed by a wobble); `live` is false while the group rests in the resting layer.
    struct GroupPicture {
        std::uint64_t look = 0;
        RestingGroup rest;
        GroupFrame at, drawn;
        bool live = false;
    };
    using GroupPictures = std::map<const GameObject*, GroupPicture>;
    virtual const GroupPictures& Pictures() const {
        static const GroupPictures none;
        return none;
    }
    // Draws the undeformed look of those groups where they stand now.
    virtual void PaintPictures(const WorldProjection& /*projection*/, const Flush& /*flush*/,
                               const std::set<const GameObject*>& /*only*/) {}
    // Whether the last frame showed an effect that changes by time alone (a stretch, a wobble),
    // so that the next frame must be drawn even if nothing in the scene moved.
    virtual bool Animating() const { return false; }
};

// A square box in window pixels: centre, side, and a turn in radians (counter-clockwise).
struct SpriteBox {
    Vec2 centre;
    float side = 0;
    float turn = 0;
};
// Draws an icon centred in the box, its palette multiplied by the tint. `flush` draws what the
// batch holds; icons built of layers call it between them, so that a lower layer's soft edge
// never shows through an upper layer.
using SpritePainter = std::function<void(ShapeBatch& batch, const SpriteBox& box, Color tint,
                                         const std::function<void()>& flush)>;

}  // namespace engine::sdl
