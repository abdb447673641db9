// Joining same-colored quarters of a group into blobs.
#include "look/JellyLayout.h"

#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace quartet::look {

// Drawing code: the engine's shapes, batches and math read unqualified here.
using namespace engine;
using namespace engine::sdl;

namespace {

// How far a quarter may sit from its place and still count as resting there (cell units).
constexpr float kPlaceTolerance = 0.06f;

// Union-find root lookup. A root is its own parent; each step also points the node at its
// grandparent, which shortens later walks.
int Find(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

// Quarter centres belong at x and y of plus or minus 0.25. With the tolerance, (0.25, -0.20, 0) is
// quadrant 1, while (0.25, 0.15, 0) gives -1.
int QuadrantAt(Vec3 p) {
    if (std::fabs(p.z) > kPlaceTolerance) return -1;
    if (std::fabs(std::fabs(p.x) - 0.25f) > kPlaceTolerance ||
        std::fabs(std::fabs(p.y) - 0.25f) > kPlaceTolerance)
        return -1;
    if (p.x > 0) return p.y > 0 ? 0 : 1;
    return p.y > 0 ? 3 : 2;
}

std::vector<QuarterJoin> JoinQuarters(std::span<const QuarterInfo> quarters) {
    const int n = static_cast<int>(quarters.size());
    std::vector<QuarterJoin> joins(quarters.size());
    std::vector<int> parent(quarters.size());
    std::iota(parent.begin(), parent.end(), 0);

    // The settled quarter in each quadrant of each group; the first one wins a quadrant.
    std::map<const void*, std::array<int, 4>> slots;
    for (int i = 0; i < n; ++i) {
        const QuarterInfo& q = quarters[i];
        if (!q.settled) continue;
        int quadrant = QuadrantAt(q.toGroup.TransformPoint({0.25f, 0.25f, 0}));
        if (quadrant < 0) continue;
        auto [it, fresh] = slots.try_emplace(q.group);
        if (fresh) it->second.fill(-1);
        // A quarter that finds its quadrant taken keeps quadrant -1, so it joins nothing and stays
        // a blob of its own.
        if (it->second[quadrant] < 0) {
            it->second[quadrant] = i;
            joins[i].quadrant = quadrant;
        }
    }
    // Takes the centre of a neighbouring quarter in this quarter's own mesh space, so the lookup
    // works whatever the piece's turn. Colors must match exactly, alpha included.
    auto partner = [&](int i, Vec3 meshPoint) {
        const QuarterInfo& q = quarters[i];
        int quadrant = QuadrantAt(q.toGroup.TransformPoint(meshPoint));
        if (quadrant < 0) return -1;
        int j = slots[q.group][quadrant];
        return j >= 0 && j != i && quarters[j].color == q.color ? j : -1;
    };
    for (int i = 0; i < n; ++i) {
        if (joins[i].quadrant < 0) continue;
        int x = partner(i, {-0.25f, 0.25f, 0});
        int y = partner(i, {0.25f, -0.25f, 0});
        int diagonal = partner(i, {-0.25f, -0.25f, 0});
        joins[i].joinX = x >= 0;
        joins[i].joinY = y >= 0;
        // An empty diagonal counts like one of another color: either way the inner corner is cut.
        joins[i].notch = x >= 0 && y >= 0 && diagonal < 0;
        if (x >= 0) parent[Find(parent, i)] = Find(parent, x);
        if (y >= 0) parent[Find(parent, i)] = Find(parent, y);
    }
    // Read only after all unions, when roots are final. Three quarters in an L share one index
    // although its two ends do not touch.
    for (int i = 0; i < n; ++i) joins[i].blob = Find(parent, i);
    return joins;
}

}  // namespace quartet::look
