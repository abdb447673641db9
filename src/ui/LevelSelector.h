// LevelSelector: a popup with one entry per level file; choosing an entry selects that level and
// restarts the game screen with it.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class LevelSelector : public engine::Component {
public:
    engine::Image* bgr = nullptr;
    engine::RectTransform* insideBgr = nullptr;
    engine::GameObject* contents = nullptr;
    std::string levelSelectorItemTemplate = "LevelSelectorItem";

    static void Show();
    // The popup made from the "LevelSelector" template at the scene root, or nullptr without one.
    static LevelSelector* create();
    void ShowClass();
    void hideClass();

    // The "LevelSelector" template: veil, panel, a centred grid of entries and a close control.
    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace quartet
