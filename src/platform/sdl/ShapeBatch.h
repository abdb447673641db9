// ShapeBatch: collects colored triangles in window pixels and hands them to SDL_RenderGeometry.
// SDL draws triangles without anti-aliasing, so every filled shape gets an outer ring of vertices
// that fades to alpha 0 over about a pixel; that ring is the edge smoothing.
//
// A flush draws the opaque triangles first, without blending, then the translucent ones blended:
// SDL's software rasteriser blends each triangle through a scratch surface of its bounding box,
// which costs far more than writing opaque pixels. So what is collected between two flushes must
// not rely on a translucent part lying under an opaque one (flush between such layers).
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/Math.h"

namespace engine::sdl {

class KeptFrame;

// Feather width in window pixels of every filled edge.
inline constexpr float kFeather = 1.2f;

SDL_Color ToSdl(Color c);

class ShapeBatch {
public:
    void Clear();
    bool Empty() const { return opaque_.empty() && blended_.empty(); }
    std::size_t TriangleCount() const { return (opaque_.size() + blended_.size()) / 3; }
    // Draws what was collected, then clears; returns the number of SDL_RenderGeometry calls. While
    // `kept` records, it takes the triangles instead.
    int Flush(SDL_Renderer* renderer, KeptFrame* kept = nullptr);

    // Moves what is flushed from now on by whole pixels: to draw a shape elsewhere than where it
    // was laid out (into a picture of it), the same pixels.
    void SetShift(Vec2 shift) { shift_ = shift; }

    int AddVertex(Vec2 p, Color c);
    void AddTriangle(int a, int b, int c);

    // A filled shape made of nested rings of equal length, innermost first, each a closed outline
    // seen from `centre` (a fan joins the centre to the first ring, strips join the rings). The
    // last ring is the shape's edge and is feathered outward; either winding works. A false entry
    // i of `feathered` leaves the edge from point i to point i + 1 sharp: an edge where the shape
    // meets another of its color, which a fading rim would mark with a line.
    void FillRings(Vec2 centre, Color centreColor, std::span<const std::span<const Vec2>> rings,
                   std::span<const std::span<const Color>> colors, float feather = kFeather,
                   std::span<const bool> feathered = {});
    // One ring, one color for the whole shape.
    void FillPolygon(std::span<const Vec2> outline, Color color, float feather = kFeather);
    // A soft spot: full color at the centre fading to transparent at the outline; no feather.
    void FillGlow(Vec2 centre, std::span<const Vec2> outline, Color centreColor, Color edgeColor);
    // The area between two closed outlines of equal length (a ring, a gear, a box frame), both
    // edges feathered.
    void FillBand(std::span<const Vec2> outer, std::span<const Vec2> inner, Color color,
                  float feather = kFeather);
    // The band between two closed outlines of equal length in one color, its outer edge
    // feathered over `feather` pixels and its inner edge sharp: the visible rim of a shadow whose
    // middle lies under an opaque shape, which then costs no blending.
    void FillShadowBand(std::span<const Vec2> inner, std::span<const Vec2> outer, Color color, float feather);
    // A thick open polyline with mitred joins and round caps, feathered.
    void StrokePolyline(std::span<const Vec2> points, float width, Color color, float feather = kFeather);
    // Axis-aligned rectangle with one color per corner (top-left, top-right, bottom-right,
    // bottom-left), unfeathered: for backgrounds and veils that reach the window edge.
    void FillRect(Vec2 topLeft, Vec2 size, Color tl, Color tr, Color br, Color bl);

private:
    // Adds a feather strip outside a ring whose vertices are already in the batch.
    void FeatherRing(std::span<const Vec2> ring, std::span<const int> ids, std::span<const Color> colors,
                     float feather, bool outward, std::span<const bool> feathered = {});

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> opaque_, blended_;
    Vec2 shift_;
};

// Outward normals (unit, mitred up to 2x) of a closed outline, for offsetting it. Repeated points
// take the normal of their neighbours, so rounded corners of radius zero still offset cleanly.
void RingNormals(std::span<const Vec2> ring, std::vector<Vec2>& normals);
// Signed area, positive for counter-clockwise in a y-up frame.
float SignedArea(std::span<const Vec2> ring);

}  // namespace engine::sdl
