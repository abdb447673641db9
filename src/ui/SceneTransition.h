// SceneTransition: changes scenes behind a white full-screen veil. It freezes the running game
// (time scale 0, every tween killed), fades the veil in on real time, loads the scene, unfreezes
// time and fades the veil out, then removes itself. The veil survives the load.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Rendering.h"
#include "platform/Routine.h"

namespace quartet {

class SceneTransition : public engine::Component {
public:
    engine::Image* image = nullptr;
    float tweenDuration = 0.5f;

    // Reloads the active scene after `_delay` seconds of real time.
    static void Reload(float _delay);
    static void Load(const std::string& _scene, float _delay);
    // Shows the veil in the template's own color and fades it out.
    static void hide();
    // The overlay made from the "SceneTransition" template at the scene root, or nullptr when the
    // template is missing.
    static SceneTransition* create();

    // Starts the loading routine on this overlay, leaving tweens and the time scale alone.
    void loadClass(const std::string& _sceneName, float _delay);
    void showClass(std::function<void()> _action = nullptr);
    void hideClass(std::function<void()> _action = nullptr);

    // The "SceneTransition" template: a top-most canvas with one full-screen white veil that
    // swallows presses while it exists.
    static void BuildTemplate(engine::GameObject& root);

    void OnCreate() override;

private:
    engine::Routine LoadingRoutine(std::string _sceneName, float _delay);
};

}  // namespace quartet
