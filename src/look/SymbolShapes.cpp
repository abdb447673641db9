// The symbols' outlines, in a unit frame (y up) scaled into the window.
#include "look/SymbolShapes.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace quartet::look {

// Drawing code: the engine's shapes, batches and math read unqualified here.
using namespace engine;
using namespace engine::sdl;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 Polar(float r, float angle) { return {r * std::cos(angle), r * std::sin(angle)}; }

std::vector<Vec2> Circle(float r, int n = 24) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Polar(r, 2 * kPi * static_cast<float>(i) / static_cast<float>(n)));
    return out;
}

std::vector<Vec2> Star() {
    std::vector<Vec2> out;
    for (int i = 0; i < 10; ++i)
        out.push_back(Polar(i % 2 ? 0.45f : 1.0f, kPi / 2 + kPi * static_cast<float>(i) / 5));
    return out;
}

std::vector<Vec2> Heart() {
    // The classic parametric heart, scaled into the unit circle; star-shaped from its middle.
    std::vector<Vec2> out;
    for (int i = 0; i < 32; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 32;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        out.push_back({x / 17.0f, (y + 2.5f) / 17.0f});
    }
    return out;
}

std::vector<Vec2> Drop() {
    // A round bottom that narrows to a point at the top.
    std::vector<Vec2> out;
    const float r = 0.62f, cy = -0.36f;
    out.push_back({0, 1.0f});
    for (int i = 0; i <= 20; ++i) {
        float a = kPi * 0.8f + kPi * 1.4f * static_cast<float>(i) / 20;  // from upper left, round the bottom
        Vec2 p = Polar(r, a);
        out.push_back({p.x, p.y + cy});
    }
    return out;
}

std::vector<Vec2> Plus() {
    const float a = 0.32f, b = 0.95f;
    return {{a, a},   {a, b},   {-a, b}, {-a, a}, {-b, a}, {-b, -a},
            {-a, -a}, {-a, -b}, {a, -b}, {a, -a}, {b, -a}, {b, a}};
}

// The outline in the unit frame, or nothing for a name without one (the moon is a band).
std::vector<Vec2> Outline(const std::string& name) {
    if (name == "circle") return Circle(0.85f);
    if (name == "star") return Star();
    if (name == "heart") return Heart();
    if (name == "diamond")
        return {{0, 1},  {-0.36f, 0.5f}, {-0.72f, 0}, {-0.36f, -0.5f},
                {0, -1}, {0.36f, -0.5f}, {0.72f, 0},  {0.36f, 0.5f}};
    if (name == "triangle") return {{0, 0.95f}, {-0.95f, -0.7f}, {0.95f, -0.7f}};
    if (name == "square") return {{-0.75f, 0.75f}, {-0.75f, -0.75f}, {0.75f, -0.75f}, {0.75f, 0.75f}};
    if (name == "drop") return Drop();
    if (name == "plus") return Plus();
    return {};
}

}  // namespace

Color SymbolInkFor(Color body) {
    const float luma = 0.2126f * body.r + 0.7152f * body.g + 0.0722f * body.b;
    return luma > 0.55f ? Color{0.13f, 0.09f, 0.27f, 0.82f * body.a} : Color{1, 1, 1, 0.92f * body.a};
}

bool PaintSymbol(ShapeBatch& batch, const std::string& name, Vec2 centre, float radius, Color ink) {
    auto toWindow = [&](Vec2 p) { return Vec2{centre.x + p.x * radius, centre.y - p.y * radius}; };
    if (name == "moon") {
        // A crescent: the outer arc round the left from horn to horn, and back along the arc of
        // a bite circle through both horns.
        const int n = 18;
        const float deg = kPi / 180;
        const Vec2 biteCentre{0.7f, 0};
        const float bite = 0.76f;
        std::vector<Vec2> outer, inner;
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            outer.push_back(toWindow(Polar(0.9f, (55 + 250 * t) * deg)));
            Vec2 b = Polar(bite, (104 + 152 * t) * deg);
            inner.push_back(toWindow({biteCentre.x + b.x, biteCentre.y + b.y}));
        }
        batch.FillBand(outer, inner, ink);
        return true;
    }
    std::vector<Vec2> outline = Outline(name);
    if (outline.empty()) return false;
    for (Vec2& p : outline) p = toWindow(p);
    std::vector<Color> colors(outline.size(), ink);
    std::span<const Vec2> rings[] = {outline};
    std::span<const Color> ringColors[] = {colors};
    batch.FillRings(centre, ink, rings, ringColors);
    return true;
}

}  // namespace quartet::look
