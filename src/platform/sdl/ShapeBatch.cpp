// Triangles for filled, feathered shapes, batched for SDL_RenderGeometry.
#include "platform/sdl/ShapeBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/KeptFrame.h"

namespace engine::sdl {

namespace {

// Turns shapes into indexed triangles with a color at each vertex and hands them to the renderer
// in bulk. The fills and the stroke append to one shared vertex list, and AddTriangle sorts their
// triangles into an opaque and a blended list. Soft edges come from FeatherRing, which borders a
// ring with a strip fading to transparent. Flush draws the opaque list first, then the blended
// one, and empties both. So an opaque triangle added after a blended one ends up beneath it, and a
// caller who needs it on top must flush in between.
constexpr float kPi = 3.14159265358979f;

// Clamps before scaling, so out-of-range colors can't wrap around in the byte; adding a half
// rounds to nearest, so 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A vector too short to have a reliable direction becomes zero, which callers test for instead of
// dividing by almost nothing.
Vec2 Normalized(Vec2 v) {
    float len = v.Length();
    return len > 1e-6f ? v * (1.0f / len) : Vec2{};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Shoelace sum: the sign tells which way the ring runs. (0,0), (1,0), (1,1), (0,1) gives +1, the
// same points reversed give -1, and an empty ring gives 0.
float SignedArea(std::span<const Vec2> ring) {
    float area = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        Vec2 a = ring[i], b = ring[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Gives each point the offset that moves both its edges outward by one unit, whichever way the
// ring runs. At corner (0,0) of the unit square the edge normals are (-1,0) and (0,-1); their unit
// mean has a dot product of 0.707 with either, and dividing by that gives (-1,-1). Rings of fewer
// than three points get zero normals.
void RingNormals(std::span<const Vec2> ring, std::vector<Vec2>& normals) {
    const std::size_t n = ring.size();
    normals.assign(n, Vec2{});
    if (n < 3) return;
    // Outward is to the right of travel for a positive (counter-clockwise) ring.
    float side = SignedArea(ring) >= 0 ? 1.0f : -1.0f;
    constexpr float kSame = 1e-4f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = ring[i];
        Vec2 prev = p, next = p;
        // Walks past points that coincide with this one, as the repeated corner points of a zero
        // radius do; a neighbour at no distance would give no edge direction.
        for (std::size_t k = 1; k < n; ++k) {
            prev = ring[(i + n - k) % n];
            if ((prev - p).Length() > kSame) break;
        }
        for (std::size_t k = 1; k < n; ++k) {
            next = ring[(i + k) % n];
            if ((next - p).Length() > kSame) break;
        }
        Vec2 d0 = Normalized(p - prev), d1 = Normalized(next - p);
        Vec2 n0 = Vec2{d0.y, -d0.x} * side, n1 = Vec2{d1.y, -d1.x} * side;
        Vec2 m = Normalized(n0 + n1);
        // The two normals cancel where the outline doubles back on itself, so one edge's normal
        // stands in.
        if (m.Length() == 0) m = n0;
        // The floor of 0.5 limits the mitre to twice the unit length; without it, a very sharp
        // corner would throw out a long spike.
        float c = std::max(Dot(m, n0), 0.5f);
        normals[i] = m * (1.0f / c);
    }
}

// The three lists are emptied together because the triangle lists hold indices into the vertices;
// indices returned by AddVertex are void after this.
void ShapeBatch::Clear() {
    vertices_.clear();
    opaque_.clear();
    blended_.clear();
}

// Returns the number of geometry calls, counting one per non-empty list even when the triangles
// are recorded rather than drawn.
int ShapeBatch::Flush(SDL_Renderer* renderer, KeptFrame* kept) {
    int calls = 0;
    // The shift is applied here, before either way out, so recorded and directly drawn geometry
    // land in the same place.
    if (shift_.x != 0 || shift_.y != 0)
        for (SDL_Vertex& v : vertices_) {
            v.position.x += shift_.x;
            v.position.y += shift_.y;
        }
    if (kept && kept->Recording()) {
        kept->Geometry(vertices_, opaque_, blended_);
        calls = (opaque_.empty() ? 0 : 1) + (blended_.empty() ? 0 : 1);
        Clear();
        return calls;
    }
    // The draw blend mode belongs to the renderer and governs untextured geometry, so it is saved
    // here and put back after the two lists.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    for (auto* list : {&opaque_, &blended_}) {
        if (list->empty()) continue;
        SDL_SetRenderDrawBlendMode(renderer, list == &opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           list->data(), static_cast<int>(list->size()));
        ++calls;
    }
    SDL_SetRenderDrawBlendMode(renderer, mode);
    Clear();
    return calls;
}

int ShapeBatch::AddVertex(Vec2 p, Color c) {
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(c), {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
}

// Takes indices from AddVertex. A triangle counts as opaque only if all three corners have alpha
// 255 after rounding; a single translucent corner makes its interior vary, so it must be blended.
void ShapeBatch::AddTriangle(int a, int b, int c) {
    const SDL_FPoint &pa = vertices_[a].position, &pb = vertices_[b].position, &pc = vertices_[c].position;
    float area2 = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    if (std::fabs(area2) < 1e-4f) return;  // rounded corners of radius zero repeat points
    bool opaque = vertices_[a].color.a == 255 && vertices_[b].color.a == 255 && vertices_[c].color.a == 255;
    (opaque ? opaque_ : blended_).insert((opaque ? opaque_ : blended_).end(), {a, b, c});
}

// Adds a copy of the ring, moved by its normals and with alpha 0, and joins the two with a strip.
// Keeping each point's own color in the copy lets the edge fade without shifting in hue. With
// `outward` false the strip goes inward, as for the rim of a hole. feathered[i] speaks for the
// edge from point i to i + 1, and a mask whose length differs from the ring's is ignored.
void ShapeBatch::FeatherRing(std::span<const Vec2> ring, std::span<const int> ids,
                             std::span<const Color> colors, float feather, bool outward,
                             std::span<const bool> feathered) {
    std::vector<Vec2> normals;
    RingNormals(ring, normals);
    const std::size_t n = ring.size();
    const bool masked = feathered.size() == n;
    if (masked) {
        // Where a feathered edge meets a sharp one, the feather leaves square to the feathered
        // edge: a mitre would lean over the joined neighbour.
        const float side = SignedArea(ring) >= 0 ? 1.0f : -1.0f;
        auto across = [&](std::size_t from) {
            Vec2 d = Normalized(ring[(from + 1) % n] - ring[from]);
            return Vec2{d.y, -d.x} * side;
        };
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t before = (i + n - 1) % n;
            // Between two edges of the same kind the mitred normal stays; only a change from
            // feathered to sharp or back needs the square one.
            if (feathered[i] == feathered[before]) continue;
            Vec2 square = feathered[i] ? across(i) : across(before);
            if (square.Length() > 0) normals[i] = square;
        }
    }
    std::vector<int> outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 offset = normals[i] * (outward ? feather : -feather);
        outer[i] = AddVertex(ring[i] + offset, colors[i].WithAlpha(0));
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (masked && !feathered[i]) continue;
        std::size_t j = (i + 1) % n;
        AddTriangle(ids[i], ids[j], outer[j]);
        AddTriangle(ids[i], outer[j], outer[i]);
    }
}

// Rings run from the innermost to the outermost: a fan joins the centre to the first, strips join
// each to the next, and only the last is feathered. Each ring and its colors need as many entries
// as the first ring, since points are paired by index.
void ShapeBatch::FillRings(Vec2 centre, Color centreColor, std::span<const std::span<const Vec2>> rings,
                           std::span<const std::span<const Color>> colors, float feather,
                           std::span<const bool> feathered) {
    if (rings.empty() || rings.front().size() < 3) return;
    const std::size_t n = rings.front().size();
    int c = AddVertex(centre, centreColor);
    std::vector<int> previous, current(n);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        for (std::size_t i = 0; i < n; ++i) current[i] = AddVertex(rings[k][i], colors[k][i]);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = (i + 1) % n;
            if (k == 0) {
                AddTriangle(c, current[i], current[j]);
            } else {
                AddTriangle(previous[i], previous[j], current[j]);
                AddTriangle(previous[i], current[j], current[i]);
            }
        }
        previous = current;
    }
    if (feather > 0) FeatherRing(rings.back(), previous, colors.back(), feather, true, feathered);
}

// Fans out from the average of the points, so the outline must be visible from there in every
// direction; a deeply concave one would be filled beyond its edge.
void ShapeBatch::FillPolygon(std::span<const Vec2> outline, Color color, float feather) {
    if (outline.size() < 3) return;
    Vec2 centre;
    for (Vec2 p : outline) centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(outline.size()));
    std::vector<Color> colors(outline.size(), color);
    std::span<const Vec2> rings[] = {outline};
    std::span<const Color> ringColors[] = {colors};
    FillRings(centre, color, rings, ringColors, feather);
}

void ShapeBatch::FillGlow(Vec2 centre, std::span<const Vec2> outline, Color centreColor, Color edgeColor) {
    int c = AddVertex(centre, centreColor);
    const std::size_t n = outline.size();
    // The outline's vertices are added in one run, so point i has index first + i.
    int first = static_cast<int>(vertices_.size());
    for (Vec2 p : outline) AddVertex(p, edgeColor);
    for (std::size_t i = 0; i < n; ++i)
        AddTriangle(c, first + static_cast<int>(i), first + static_cast<int>((i + 1) % n));
}

// Point i of one ring is joined to point i of the other, so both must start at the same place and
// run the same way; differing counts draw nothing. Both rims are feathered, the inner one into the
// hole.
void ShapeBatch::FillBand(std::span<const Vec2> outer, std::span<const Vec2> inner, Color color,
                          float feather) {
    const std::size_t n = outer.size();
    if (n < 3 || inner.size() != n) return;
    std::vector<int> o(n), in(n);
    for (std::size_t i = 0; i < n; ++i) o[i] = AddVertex(outer[i], color);
    for (std::size_t i = 0; i < n; ++i) in[i] = AddVertex(inner[i], color);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        AddTriangle(o[i], o[j], in[j]);
        AddTriangle(o[i], in[j], in[i]);
    }
    std::vector<Color> colors(n, color);
    FeatherRing(outer, o, colors, feather, true);
    FeatherRing(inner, in, colors, feather, false);
}

// Takes the inner ring first, unlike FillBand. Only the outer rim is feathered, so nothing is
// painted inside the inner ring.
void ShapeBatch::FillShadowBand(std::span<const Vec2> inner, std::span<const Vec2> outer, Color color,
                                float feather) {
    const std::size_t n = outer.size();
    if (n < 3 || inner.size() != n) return;
    std::vector<int> o(n), in(n);
    for (std::size_t i = 0; i < n; ++i) in[i] = AddVertex(inner[i], color);
    for (std::size_t i = 0; i < n; ++i) o[i] = AddVertex(outer[i], color);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        AddTriangle(in[i], in[j], o[j]);
        AddTriangle(in[i], o[j], o[i]);
    }
    std::vector<Color> colors(n, color);
    FeatherRing(outer, o, colors, feather, true);
}

// Builds one outline around the whole line, so that the feather runs unbroken round sides and
// caps. Fewer than two points draw nothing.
void ShapeBatch::StrokePolyline(std::span<const Vec2> points, float width, Color color, float feather) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const float h = width / 2;
    std::vector<Vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d0 = i > 0 ? Normalized(points[i] - points[i - 1]) : Normalized(points[1] - points[0]);
        Vec2 d1 = i + 1 < n ? Normalized(points[i + 1] - points[i]) : d0;
        Vec2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
        Vec2 m = Normalized(n0 + n1);
        if (m.Length() == 0) m = n0;
        normals[i] = m * (1.0f / std::max(Dot(m, n0), 0.5f));
    }
    // One closed outline: the left side forward, the end cap, the right side back, the start cap.
    constexpr int kCap = 6;
    std::vector<Vec2> outline;
    for (std::size_t i = 0; i < n; ++i) outline.push_back(points[i] + normals[i] * h);
    // Adds the five points strictly between one side and the other, turning by 30 degrees a step.
    // For a line heading along (1,0) the end cap starts from (0,1) and passes through (1,0), so it
    // bulges forward; the start cap begins at the opposite normal and bulges backward.
    auto cap = [&](Vec2 centre, Vec2 from) {
        float a0 = std::atan2(from.y, from.x);
        for (int k = 1; k < kCap; ++k) {
            float a = a0 - kPi * static_cast<float>(k) / kCap;
            outline.push_back(centre + Vec2{std::cos(a), std::sin(a)} * h);
        }
    };
    cap(points[n - 1], normals[n - 1]);
    for (std::size_t i = n; i-- > 0;) outline.push_back(points[i] - normals[i] * h);
    cap(points[0], normals[0] * -1.0f);

    std::vector<int> ids(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) ids[i] = AddVertex(outline[i], color);
    // The right side was added from the last point to the first, so its index is mirrored. With
    // three points, left is 0 to 2, the end cap 3 to 7 and right 8 to 10, with right(0) at 10; the
    // start cap takes 11 to 15.
    const std::size_t rightStart = n + (kCap - 1);
    auto left = [&](std::size_t i) { return ids[i]; };
    auto right = [&](std::size_t i) { return ids[rightStart + (n - 1 - i)]; };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        AddTriangle(left(i), left(i + 1), right(i + 1));
        AddTriangle(left(i), right(i + 1), right(i));
    }
    int endCentre = AddVertex(points[n - 1], color);
    for (std::size_t k = n - 1; k < rightStart; ++k) AddTriangle(endCentre, ids[k], ids[k + 1]);
    int startCentre = AddVertex(points[0], color);
    // The last triangle wraps round to index 0, the first point of the left side, and closes the
    // cap.
    for (std::size_t k = rightStart + n - 1; k < outline.size(); ++k)
        AddTriangle(startCentre, ids[k], ids[(k + 1) % outline.size()]);
    std::vector<Color> colors(outline.size(), color);
    FeatherRing(outline, ids, colors, feather, true);
}

// Colors go clockwise from the top left and blend across two triangles that share the diagonal to
// the bottom right. There is no feather, so the edges stay sharp.
void ShapeBatch::FillRect(Vec2 topLeft, Vec2 size, Color tl, Color tr, Color br, Color bl) {
    int a = AddVertex(topLeft, tl);
    int b = AddVertex({topLeft.x + size.x, topLeft.y}, tr);
    int c = AddVertex(topLeft + size, br);
    int d = AddVertex({topLeft.x, topLeft.y + size.y}, bl);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine::sdl
