// LevelSelectorItem: one entry of the level selector; choosing it selects its level and restarts
// the game screen with it.
#pragma once

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class LevelSelectorItem : public engine::Component {
public:
    engine::Text* titleText = nullptr;
    int index = 0;  // the level number it selects, from 1

    // Titles the entry "LEVEL\n<_index>" and names its control "level-<_index>".
    void Init(int _index);
    void OnClick();

    // The "LevelSelectorItem" template: a rounded button with a two-line title.
    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace quartet
