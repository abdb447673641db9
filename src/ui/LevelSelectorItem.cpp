// A level selector entry.
#include "ui/LevelSelectorItem.h"

#include "game/Level.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "ui/SceneTransition.h"
#include "ui/ScreenParts.h"

namespace quartet {

void LevelSelectorItem::Init(int _index) {
    titleText->text = "LEVEL\n" + engine::FormatInt(_index);
    index = _index;
    if (auto* button = GetComponent<engine::Button>()) button->id = "level-" + engine::FormatInt(_index);
}

// The stored board and score stay as they are: the chosen level is played on them.
void LevelSelectorItem::OnClick() {
    Level::SetSelectedIndex(index);
    SceneTransition::Reload(0);
}

void LevelSelectorItem::BuildTemplate(engine::GameObject& root) {
    using namespace screen;
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {180, 160};
    AddImage(root, kQuietButtonColor, 40);
    auto& item = root.AddComponent<LevelSelectorItem>();
    item.titleText = &AddText(FullScreen(root, "Title"), "LEVEL\n", 44);
    engine::Ref<LevelSelectorItem> self(&item);
    root.AddComponent<engine::Button>().onClick = [self] {
        if (self) self->OnClick();
    };
}

}  // namespace quartet
