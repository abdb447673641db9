// App: the app-lifetime context. It owns the scene, the frame loop's time, routines, tweens,
// physics, input, the preference store, resources, templates, the random source and the services,
// and the game's app-lifetime values (Static<T>()), so that each test or headless run starts from a
// fresh app and several apps can run side by side, one per thread. App::Current() is the app of the
// calling thread.
//
// One frame (Frame(dt)), in order: time advances; fixed physics steps (resuming routines that wait
// for one); pointer input is dispatched; first-frame steps; per-frame updates; routines resume;
// tweens update; the renderer draws; end-of-frame routines resume; the preference store commits;
// destroyed objects go; a requested scene load happens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/Diagnostics.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Templates.h"
#include "platform/TimeState.h"
#include "platform/TweenManager.h"

namespace engine {

struct AppServices {
    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<Diagnostics> diagnostics;
    std::uint64_t seed = 0;
    std::string version = "0.0.0";
};

class App {
public:
    explicit App(AppServices services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();
    // Makes this the calling thread's app (the constructor does so too).
    void MakeCurrent();

    void Frame(float realDt);
    void NotifyFocus(bool hasFocus);
    void NotifyQuit();

    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return *scenes_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return tweens_; }
    PointerInput& input() { return input_; }
    PhysicsSettings& physics() { return physics_; }
    PrefStore& prefs() { return *services_.prefs; }
    Audio& audio() { return *services_.audio; }
    Haptics& haptics() { return *services_.haptics; }
    Analytics& analytics() { return *services_.analytics; }
    Resources& resources() { return *services_.resources; }
    Diagnostics& diagnostics() { return *services_.diagnostics; }
    Templates& templates() { return templates_; }
    Random& random() { return random_; }
    // The seed the random source started from.
    std::uint64_t seed() const { return services_.seed; }
    const std::string& version() const { return services_.version; }

    // Called in the drawing step of every frame.
    std::function<void(App&)> renderer;

    template <class T>
    T& Static() {
        auto& slot = statics_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    AppServices services_;
    TimeState time_;
    PhysicsSettings physics_;
    TweenManager tweens_;
    PointerInput input_;
    Templates templates_;
    Random random_;
    std::map<std::type_index, std::shared_ptr<void>> statics_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scenes_;
};

// Shorthands for game code.
inline App& app() { return App::Current(); }
inline TimeState& Time() { return App::Current().time(); }
inline PrefStore& Prefs() { return App::Current().prefs(); }

}  // namespace engine
