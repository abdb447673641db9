// One frame of a scene with 400 objects and 150 live tweens (target: at most 30 µs).
#include <benchmark/benchmark.h>

#include "platform/App.h"
#include "platform/Tweens.h"

using namespace engine;

namespace {

// Gives each object a small write per frame, so a frame has component updates and changed
// positions to handle besides the tweens.
class Spinner : public Component {
public:
    void OnUpdate() override { gameObject().localPosition.z += 0.0001f; }
};

void BM_FrameWith400ObjectsAnd150Tweens(benchmark::State& state) {
    App app{AppServices{}};
    Scene& scene = app.scene();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 400; ++i) {
        // Objects come in fours, a root and its three children: i = 6 gets objects[4] as parent, i
        // = 8 starts a new root.
        GameObject* parent = i % 4 ? objects[static_cast<std::size_t>(i - i % 4)] : nullptr;
        GameObject& o = scene.CreateObject("Object", parent);
        o.AddComponent<Spinner>();
        objects.push_back(&o);
    }
    scene.FlushCreation();
    auto keepTweening = [&](int i) {
        // Doubling the index gives each tween its own object, 0 to 298.
        GameObject& o = *objects[static_cast<std::size_t>(i * 2)];
        tweens::LocalMove(o, {static_cast<float>(i % 7), 1, 0}, 1.0e7f);  // outlasts every run
    };
    for (int i = 0; i < 150; ++i) keepTweening(i);
    // One untimed frame first keeps first-frame work out of the measurement.
    app.Frame(1.0f / 60);
    for (auto _ : state) app.Frame(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(app.tweens().Count());
}
BENCHMARK(BM_FrameWith400ObjectsAnd150Tweens);

}  // namespace
