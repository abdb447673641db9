// The built-in icons. Each is designed in a unit box (x and y in [-0.5, 0.5], y up) and mapped
// into the sprite box on screen.
#include "look/VectorSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/RoundedBox.h"

namespace quartet::look {

// Drawing code: the engine's shapes, batches and math read unqualified here.
using namespace engine;
using namespace engine::sdl;

namespace {

// Draws an icon by finding its name in a constant table and running that entry's function on a
// Painter. The functions describe outlines in unit space; the Painter turns, scales and tints them
// and hands the result to the ShapeBatch as fills, bands, strokes and glows. No drawing state
// outlives a call, and the icons share just palette colors and helpers such as Well and Quarter.
// The order of the calls is the stacking order, so a shape moved up in a function ends up
// underneath.
constexpr float kPi = 3.14159265358979f;

// Multiplies alpha as well, so a tint of alpha 0.5 fades a palette alpha of 0.9 to 0.45, and a
// white opaque tint leaves the palette as it is.
Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// Made for one DrawSprite call: it keeps references to the batch and the flush function, so it
// must not outlive either. The sine and cosine of the turn are computed once, because Map needs
// them for each point.
class Painter {
public:
    Painter(ShapeBatch& batch, const SpriteBox& box, Color tint, const std::function<void()>& flush)
        : batch_(batch),
          box_(box),
          tint_(tint),
          c_(std::cos(box.turn)),
          s_(std::sin(box.turn)),
          flush_(flush) {}
    // Ends a layer: what follows covers it completely, soft edges included.
    void EndLayer() {
        // Calling an empty std::function throws, so a caller without a flush gets its layers left
        // together in the batch.
        if (flush_) flush_();
    }

    // Turns the point about the box's centre, scales it by the side and flips y, since window y
    // grows downwards. With centre (100, 100), side 40 and no turn, (0.25, 0.5) lands on (110,
    // 80).
    Vec2 Map(Vec2 p) const {
        Vec2 r{p.x * c_ - p.y * s_, p.x * s_ + p.y * c_};
        return {box_.centre.x + r.x * box_.side, box_.centre.y - r.y * box_.side};
    }
    std::vector<Vec2> Map(const std::vector<Vec2>& unit) const {
        std::vector<Vec2> out;
        out.reserve(unit.size());
        for (Vec2 p : unit) out.push_back(Map(p));
        return out;
    }
    float Pixels(float unit) const { return unit * box_.side; }

    // The point count follows the radius in pixels, with a floor of 12, but the points stay in
    // unit space: Fill needs them there for its gradient and maps them itself.
    std::vector<Vec2> Circle(Vec2 centre, float r) const {
        std::vector<Vec2> pts;
        int n = std::max(12, SegmentsFor(Pixels(r)) * 4);
        AppendEllipse(centre, {r, r}, n, pts);
        return pts;
    }
    std::vector<Vec2> Box(float x0, float y0, float x1, float y1, float r) const {
        RoundedBox b{x0, y0, x1, y1, {r, r, r, r}, {}};
        int k = SegmentsFor(Pixels(r));
        std::vector<Vec2> pts;
        AppendOutline(b, {k, k, k, k}, pts);
        return pts;
    }
    // A vertical gradient fill: `top` at the highest point, `bottom` at the lowest.
    void Fill(const std::vector<Vec2>& unit, Color top, Color bottom) {
        // The gradient is measured in unit space, before the turn, so the shading turns with the
        // icon. The outline needs at least one point, as the average below divides by the count.
        float lo = 1e9f, hi = -1e9f;
        Vec2 centre;
        for (Vec2 p : unit) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
            centre = centre + p;
        }
        // The mean of the corners, not of the area, is the middle the fill spreads from. An
        // outline should therefore be visible in full from that point, as the stars and rounded
        // boxes here are.
        centre = centre * (1.0f / static_cast<float>(unit.size()));
        // A flat outline has hi equal to lo and takes the halfway color instead of dividing by
        // zero. For a circle from -0.5 to 0.5, y = 0.25 gives 0.75, three quarters of the way to
        // `top`.
        auto color = [&](float y) {
            return Tinted(Lerp(bottom, top, hi > lo ? (y - lo) / (hi - lo) : 0.5f), tint_);
        };
        std::vector<Color> colors;
        for (Vec2 p : unit) colors.push_back(color(p.y));
        auto ring = Map(unit);
        // The spans only view `ring` and `colors`, so both vectors must stay alive until FillRings
        // returns; they hold one color per point, in the same order.
        std::span<const Vec2> rings[] = {ring};
        std::span<const Color> ringColors[] = {colors};
        batch_.FillRings(Map(centre), color(centre.y), rings, ringColors);
    }
    void Fill(const std::vector<Vec2>& unit, Color color) { Fill(unit, color, color); }
    void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
        batch_.FillBand(Map(outer), Map(inner), Tinted(color, tint_));
    }
    // The width is in unit space like the points, so lines keep their proportion at any size: 0.12
    // in a box of side 50 is 6 pixels.
    void Stroke(const std::vector<Vec2>& unit, float width, Color color) {
        batch_.StrokePolyline(Map(unit), Pixels(width), Tinted(color, tint_));
    }
    void Glow(Vec2 centre, Vec2 radii, Color color) {
        std::vector<Vec2> pts;
        AppendEllipse(centre, radii, 20, pts);
        // The rim keeps the tinted color and loses just its alpha, so the glow fades out without
        // shifting towards another hue.
        Color c = Tinted(color, tint_);
        batch_.FillGlow(Map(centre), Map(pts), c, c.WithAlpha(0));
    }

private:
    ShapeBatch& batch_;
    SpriteBox box_;
    Color tint_;
    float c_, s_;
    const std::function<void()>& flush_;
};

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.16f, 0.11f, 0.30f, 1};

void Coin(Painter& p) {
    p.Fill(p.Circle({0, 0}, 0.5f), {0.93f, 0.62f, 0.12f, 1}, {0.80f, 0.45f, 0.08f, 1});
    // The face sits 0.02 higher than the rim's centre, which leaves 0.07 of rim above it and 0.11
    // below, and so gives the coin some thickness.
    p.Fill(p.Circle({0, 0.02f}, 0.41f), {1.0f, 0.88f, 0.36f, 1}, {0.98f, 0.68f, 0.16f, 1});
    p.Band(p.Circle({0, 0.02f}, 0.31f), p.Circle({0, 0.02f}, 0.25f), {0.90f, 0.58f, 0.10f, 0.85f});
    p.Fill(p.Box(-0.05f, -0.13f, 0.05f, 0.17f, 0.05f), {0.90f, 0.58f, 0.10f, 0.9f});
    p.Glow({-0.16f, 0.2f}, {0.17f, 0.09f}, {1, 1, 1, 0.75f});
}

void Gear(Painter& p) {
    // 96 steps over 8 teeth give 12 samples per tooth; a step count that is no multiple of the
    // teeth would make them uneven.
    constexpr int kTeeth = 8, kSteps = 96;
    std::vector<Vec2> outer, inner;
    for (int i = 0; i < kSteps; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kSteps;
        // A rounded trapezoid tooth profile over each tooth period.
        float phase = std::fmod(a * kTeeth / (2 * kPi) + 0.25f, 1.0f);
        // The clamp gives a flat top within 0.15 of the middle of the period and a flat valley
        // from 0.4 outwards. Step 3 has phase 0.5, so tooth 1 and radius 0.49; step 0 has phase
        // 0.25, so 0.6 before smoothing.
        float tooth = std::clamp(1.0f - std::fabs(phase - 0.5f) * 4.0f + 0.6f, 0.0f, 1.0f);
        // Smoothstep rounds the corners of the trapezoid while keeping 0 and 1 in place; 0.6
        // becomes 0.648.
        tooth = tooth * tooth * (3 - 2 * tooth);
        float r = 0.35f + 0.14f * tooth;
        outer.push_back({std::cos(a) * r, std::sin(a) * r});
        // The hole uses the same angle as the outer point, so the two rings match index by index.
        inner.push_back({std::cos(a) * 0.15f, std::sin(a) * 0.15f});
    }
    p.Band(outer, inner, {0.96f, 0.95f, 1.0f, 1});
}

void Restart(Painter& p) {
    // Angles in degrees, counterclockwise: the arc runs from 55 to 340 and leaves a gap of 75 for
    // the arrow head.
    constexpr float kR = 0.3f, kFrom = 55, kSweep = 285;
    std::vector<Vec2> arc;
    for (int i = 0; i <= 40; ++i) {
        float a = (kFrom + kSweep * static_cast<float>(i) / 40) * kPi / 180;
        arc.push_back({std::cos(a) * kR, std::sin(a) * kR});
    }
    p.Stroke(arc, 0.12f, kWhite);
    // The head at the start of the arc, pointing clockwise.
    float a = kFrom * kPi / 180;
    Vec2 at{std::cos(a) * kR, std::sin(a) * kR};
    // The clockwise direction at the arc's start, which points into the gap; the opposite sign
    // would lay the head over the stroke.
    Vec2 tangent{std::sin(a), -std::cos(a)};
    Vec2 normal{std::cos(a), std::sin(a)};
    std::vector<Vec2> head{at + normal * 0.16f, at + tangent * 0.2f, at - normal * 0.16f};
    p.Fill(head, kWhite);
}

void CheckOn(Painter& p) {
    p.Fill(p.Box(-0.45f, -0.45f, 0.45f, 0.45f, 0.16f), {0.42f, 0.90f, 0.55f, 1}, {0.20f, 0.72f, 0.42f, 1});
    p.Stroke({{-0.22f, 0.0f}, {-0.06f, -0.16f}, {0.24f, 0.17f}}, 0.12f, kWhite);
}

void CheckOff(Painter& p) {
    p.Fill(p.Box(-0.45f, -0.45f, 0.45f, 0.45f, 0.16f), {0, 0, 0, 0.18f});
    // The outer box is the one CheckOn fills, so the icon keeps its size and place when toggled;
    // the inner box leaves a frame 0.09 wide.
    p.Band(p.Box(-0.45f, -0.45f, 0.45f, 0.45f, 0.16f), p.Box(-0.36f, -0.36f, 0.36f, 0.36f, 0.08f),
           {0.88f, 0.86f, 0.96f, 1});
}

void Close(Painter& p) {
    p.Fill(p.Circle({0, 0}, 0.48f), {1.0f, 0.48f, 0.55f, 1}, {0.88f, 0.25f, 0.40f, 1});
    p.Stroke({{-0.16f, -0.16f}, {0.16f, 0.16f}}, 0.11f, kWhite);
    p.Stroke({{-0.16f, 0.16f}, {0.16f, -0.16f}}, 0.11f, kWhite);
}

void Level(Painter& p) {
    const Color tops[4] = {
        {1.0f, 0.55f, 0.62f, 1}, {1.0f, 0.82f, 0.35f, 1}, {0.45f, 0.85f, 0.95f, 1}, {0.6f, 0.9f, 0.5f, 1}};
    // Counts through `tops` row by row from the upper left. Tiles 0.38 wide at centres 0.22 from
    // the middle leave gaps of 0.06.
    int i = 0;
    for (float y : {0.22f, -0.22f})
        for (float x : {-0.22f, 0.22f}) {
            Color top = tops[i++];
            Color bottom{top.r * 0.82f, top.g * 0.82f, top.b * 0.82f, 1};
            p.Fill(p.Box(x - 0.19f, y - 0.19f, x + 0.19f, y + 0.19f, 0.08f), top, bottom);
        }
}

// Five points, upright; the inner corners at 0.4 of the outer radius.
std::vector<Vec2> StarOutline(float outer) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : outer * 0.4f;
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        // Lowered a little because an upright star reaches further up than down: with radius 0.5
        // it spans about -0.43 to 0.47 instead of -0.40 to 0.5.
        pts.push_back({std::cos(a) * r, std::sin(a) * r - 0.03f});
    }
    return pts;
}

void StarOn(Painter& p) {
    p.Fill(StarOutline(0.5f), {0.85f, 0.55f, 0.08f, 1});
    p.Fill(StarOutline(0.42f), {1.0f, 0.90f, 0.40f, 1}, {0.98f, 0.66f, 0.14f, 1});
    p.Glow({-0.08f, 0.12f}, {0.12f, 0.07f}, {1, 1, 1, 0.7f});
}

// An empty star: a pale outline over a dim face, so it reads as one still to earn.
void StarOff(Painter& p) {
    p.Fill(StarOutline(0.5f), {0.88f, 0.86f, 0.96f, 0.9f});
    // The face is translucent and lies over a full pale star, not over a hole, so some of the pale
    // color shows through it.
    p.Fill(StarOutline(0.40f), {0.16f, 0.11f, 0.30f, 0.55f});
}

void ArrowLeft(Painter& p) { p.Stroke({{0.14f, 0.30f}, {-0.16f, 0.0f}, {0.14f, -0.30f}}, 0.13f, kWhite); }

void ArrowRight(Painter& p) { p.Stroke({{-0.14f, 0.30f}, {0.16f, 0.0f}, {-0.14f, -0.30f}}, 0.13f, kWhite); }

// HOW TO PLAY's pictures, two units wide and one high, in the first jelly colors of the
// configuration (blue, yellow, red): cells as the board's wells, quarters as rounded squares.
const Color kJellyBlue{0.231f, 0.277f, 0.911f, 1}, kJellyYellow{1.0f, 0.857f, 0.257f, 1},
    kJellyRed{0.876f, 0.055f, 0.347f, 1}, kWellColor{0.18f, 0.13f, 0.40f, 1};

Color Lighter(Color c) { return Lerp(c, Color{1, 1, 1, c.a}, 0.3f); }

// A cell is 1 wide and its well 0.92, so wells centred at -0.5 and 0.5 have 0.08 between them.
void Well(Painter& p, float cx) { p.Fill(p.Box(cx - 0.46f, -0.46f, cx + 0.46f, 0.46f, 0.12f), kWellColor); }

// Quarter q of the cell at cx (0 upper right, clockwise), as the pieces are numbered.
void Quarter(Painter& p, float cx, int q, Color color, float shrink = 0) {
    const float sx = q == 0 || q == 1 ? 1.0f : -1.0f, sy = q == 0 || q == 3 ? 1.0f : -1.0f;
    // The near and far edge, measured from the cell's centre lines. Shrinking moves both inwards,
    // so the quarter stays centred: 0.05 turns 0.03 to 0.40 into 0.08 to 0.35.
    const float a = 0.03f + shrink, b = 0.40f - shrink;
    // On the negative side the far edge is the smaller number, so the edges are sorted before they
    // go to Box.
    const float x0 = cx + std::min(sx * a, sx * b), x1 = cx + std::max(sx * a, sx * b);
    const float y0 = std::min(sy * a, sy * b), y1 = std::max(sy * a, sy * b);
    p.Fill(p.Box(x0, y0, x1, y1, 0.09f), Lighter(color), color);
}

// A burst of sparks round (x, y).
void Sparks(Painter& p, float x, float y, float size, Color color) {
    for (int i = 0; i < 8; ++i) {
        // The 0.3 radians keep the sparks off the horizontal and vertical axes.
        const float a = static_cast<float>(i) * kPi / 4 + 0.3f;
        p.Fill(p.Circle({x + std::cos(a) * size, y + std::sin(a) * size}, size * 0.16f), color);
    }
    p.Glow({x, y}, {size * 0.8f, size * 0.8f}, {1, 1, 1, 0.8f});
}

void Arrow(Painter& p, float x) {
    // The shaft ends at x + 0.1, inside the head that starts at x + 0.06, so no seam shows between
    // them.
    p.Stroke({{x - 0.12f, 0}, {x + 0.1f, 0}}, 0.06f, kWhite);
    p.Fill({{x + 0.16f, 0}, {x + 0.06f, 0.09f}, {x + 0.06f, -0.09f}}, kWhite);
}

// A block is four quarters; here two halves of two colors.
void RuleQuarters(Painter& p) {
    Well(p, -0.5f);
    for (int q = 0; q < 4; ++q) Quarter(p, -0.5f, q, q < 2 ? kJellyBlue : kJellyYellow);
    Well(p, 0.5f);
    for (int q = 0; q < 4; ++q) Quarter(p, 0.5f, q, q == 0 ? kJellyRed : q == 2 ? kJellyBlue : kJellyYellow);
}

// The same color touching across a border: both blast.
void RuleBlast(Painter& p) {
    Well(p, -0.5f);
    Well(p, 0.5f);
    // Quarters 2 and 3 are a cell's left half, 0 and 1 its right half. The red halves therefore
    // meet at x = 0, where the sparks go, and are drawn shrunken, unlike the halves that stay.
    for (int q : {2, 3}) Quarter(p, -0.5f, q, kJellyBlue);
    for (int q : {0, 1}) Quarter(p, -0.5f, q, kJellyRed, 0.05f);
    for (int q : {2, 3}) Quarter(p, 0.5f, q, kJellyRed, 0.05f);
    for (int q : {0, 1}) Quarter(p, 0.5f, q, kJellyYellow);
    Sparks(p, 0, 0, 0.3f, kJellyRed);
}

// What survives grows into the freed quarters.
void RuleGrowth(Painter& p) {
    // Wells at 0.6 either side, not 0.5, open a space of 0.28 in the middle for the arrow.
    Well(p, -0.6f);
    for (int q : {2, 3}) Quarter(p, -0.6f, q, kJellyYellow);
    Arrow(p, 0);
    Well(p, 0.6f);
    for (int q = 0; q < 4; ++q) Quarter(p, 0.6f, q, kJellyYellow);
}

// One swipe can set off blast after blast: each one scores more.
void RuleChain(Painter& p) {
    for (float cx : {-0.95f, 0.0f, 0.95f}) Well(p, cx);
    for (int q : {0, 1}) Quarter(p, -0.95f, q, kJellyRed, 0.05f);
    for (int q : {2, 3}) Quarter(p, -0.95f, q, kJellyBlue);
    for (int q : {2, 3}) Quarter(p, 0.0f, q, kJellyRed, 0.05f);
    for (int q : {0, 1}) Quarter(p, 0.0f, q, kJellyYellow, 0.05f);
    for (int q : {2, 3}) Quarter(p, 0.95f, q, kJellyYellow, 0.05f);
    for (int q : {0, 1}) Quarter(p, 0.95f, q, kJellyBlue);
    // One burst near each border between wells, the second larger than the first to show the chain
    // growing.
    Sparks(p, -0.47f, 0, 0.2f, kJellyRed);
    Sparks(p, 0.47f, 0, 0.3f, kJellyYellow);
}

void Hand(Painter& p) {
    // Drawn twice: once wider in ink for the outline, once in skin white on top.
    for (int pass = 0; pass < 2; ++pass) {
        // Each ink shape is widened by this much on every side, corner radii included. Strokes add
        // it twice, since their width covers both sides: the finger goes from 0.16 to 0.23.
        float grow = pass == 0 ? 0.035f : 0;
        Color fill = pass == 0 ? kInk : Color{1, 0.97f, 0.94f, 1};
        Color shade = pass == 0 ? kInk : Color{0.93f, 0.88f, 0.86f, 1};
        // Cuff.
        Color cuff = pass == 0 ? kInk : Color{0.55f, 0.75f, 1.0f, 1};
        p.Fill(p.Box(-0.13f - grow, -0.58f - grow, 0.29f + grow, -0.42f + grow, 0.04f + grow), cuff);
        // Palm with the folded fingers' knuckles.
        p.Fill(p.Box(-0.15f - grow, -0.46f - grow, 0.31f + grow, 0.04f + grow, 0.13f + grow), fill, shade);
        for (auto [x, y] : {std::pair{0.13f, 0.02f}, {0.22f, -0.01f}, {0.28f, -0.07f}})
            p.Fill(p.Circle({x, y}, 0.065f + grow), fill);
        // Thumb and the extended index finger.
        p.Stroke({{-0.08f, -0.16f}, {-0.24f, 0.02f}}, 0.14f + 2 * grow, fill);
        p.Stroke({{0.0f, -0.05f}, {0.0f, 0.42f}}, 0.16f + 2 * grow, fill);
        // Ends the ink layer before the light one starts; otherwise the outline's soft edges could
        // show through the hand.
        p.EndLayer();
    }
}

struct Sprite {
    const char* name;
    void (*draw)(Painter&);
};

// The row order is the order BuiltInSprites reports, and the names are the lookup keys, so they
// must stay unique: the first match wins.
constexpr Sprite kSprites[] = {{"coin", Coin},
                               {"gear", Gear},
                               {"hand", Hand},
                               {"restart", Restart},
                               {"check-on", CheckOn},
                               {"check-off", CheckOff},
                               {"close", Close},
                               {"level", Level},
                               {"star-on", StarOn},
                               {"star-off", StarOff},
                               {"arrow-left", ArrowLeft},
                               {"arrow-right", ArrowRight},
                               {"rule-quarters", RuleQuarters},
                               {"rule-blast", RuleBlast},
                               {"rule-growth", RuleGrowth},
                               {"rule-chain", RuleChain}};

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// for the whole run.
const Sprite* Find(const std::string& name) {
    for (const Sprite& s : kSprites)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

std::vector<std::string> BuiltInSprites() {
    std::vector<std::string> names;
    for (const Sprite& s : kSprites) names.push_back(s.name);
    return names;
}

bool IsBuiltInSprite(const std::string& name) { return Find(name) != nullptr; }

bool DrawSprite(ShapeBatch& batch, const std::string& name, const SpriteBox& box, Color tint,
                const std::function<void()>& flush) {
    const Sprite* sprite = Find(name);
    // An unknown name leaves before anything reaches the batch, so the caller can draw its own
    // shape instead.
    if (!sprite) return false;
    // Nothing is flushed at the end here: apart from the hand's layers, the shapes wait in the
    // batch for the caller to draw.
    Painter p(batch, box, tint, flush);
    sprite->draw(p);
    return true;
}

}  // namespace quartet::look
