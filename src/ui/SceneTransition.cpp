// The scene transition's veil, its fades and its loading routine.
#include "ui/SceneTransition.h"

#include <cstdio>

#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/Tweens.h"
#include "ui/ScreenParts.h"

namespace quartet {

namespace {

// The overlay whose load is under way, if any: a second load asked for meanwhile is dropped,
// since two pending loads would leave the first veil waiting for ever.
struct LoadingOverlay {
    engine::Ref<SceneTransition> overlay;
};

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void SceneTransition::Reload(float _delay) { Load(engine::app().scenes().ActiveSceneName(), _delay); }

void SceneTransition::Load(const std::string& _scene, float _delay) {
    if (engine::app().Static<LoadingOverlay>().overlay) return;
    engine::tweens::KillAll();
    engine::Time().timeScale = 0;
    SceneTransition* transition = create();
    if (!transition) {
        // Without the veil the load still has to happen, and time must not stay frozen.
        engine::ReportLine() << "quartet: template \"SceneTransition\" is missing; loading without it";
        engine::Time().timeScale = 1;
        engine::app().scenes().LoadAsync(_scene);
        return;
    }
    transition->loadClass(_scene, _delay);
}

void SceneTransition::hide() {
    if (SceneTransition* transition = create()) transition->hideClass();
}

SceneTransition* SceneTransition::create() {
    engine::GameObject* object = engine::app().templates().Instantiate("SceneTransition", nullptr);
    return object ? object->GetComponent<SceneTransition>() : nullptr;
}

void SceneTransition::OnCreate() { gameObject().dontDestroyOnLoad = true; }

void SceneTransition::loadClass(const std::string& _sceneName, float _delay) {
    engine::app().Static<LoadingOverlay>().overlay = this;
    StartRoutine(LoadingRoutine(_sceneName, _delay));
}

void SceneTransition::showClass(std::function<void()> _action) {
    image->color = kWhite.WithAlpha(0);
    engine::tweens::Fade(*image, 1, tweenDuration)->SetUpdate(true)->OnComplete([_action] {
        if (_action) _action();
    });
}

void SceneTransition::hideClass(std::function<void()> _action) {
    engine::Ref<SceneTransition> self(this);
    engine::tweens::Fade(*image, 0, tweenDuration)->SetUpdate(true)->OnComplete([self, _action] {
        if (_action) _action();
        if (SceneTransition* t = self.get()) t->gameObject().scene().Destroy(t->gameObject());
    });
}

engine::Routine SceneTransition::LoadingRoutine(std::string _sceneName, float _delay) {
    image->color = kWhite.WithAlpha(0);
    co_await engine::WaitForSecondsRealtime(_delay);
    co_await engine::WaitForTween(engine::tweens::Fade(*image, 1, tweenDuration)->SetUpdate(true));

    auto load = engine::app().scenes().LoadAsync(_sceneName);
    // A raw pointer on purpose: g++ 12 destroys a closure that owns a shared_ptr twice when the
    // closure is a temporary inside co_await. `load` keeps the operation alive meanwhile.
    engine::AsyncLoad* op = load.get();
    co_await engine::WaitUntil([op] { return op->isDone; });
    engine::Time().timeScale = 1;
    engine::app().Static<LoadingOverlay>().overlay = {};
    co_await engine::WaitForEndOfFrame();

    co_await engine::WaitForTween(engine::tweens::Fade(*image, 0, tweenDuration)->SetUpdate(true));
    gameObject().scene().Destroy(gameObject());
}

void SceneTransition::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().sortingOrder = screen::kTransitionSortingOrder;
    auto& transition = root.AddComponent<SceneTransition>();
    transition.image = &screen::AddImage(screen::FullScreen(root, "image"), kWhite, 0, true);
}

}  // namespace quartet
