// NewGamePopup: asks before the game screen's restart ends the game in play. It shows "NEW GAME?"
// with the current score; confirming ends the game as a loss does (coins banked, failure reported,
// stored board and score wiped, the same level again), cancelling closes it and play goes on.
#pragma once

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class NewGamePopup : public engine::Component {
public:
    engine::Image* bgr = nullptr;
    engine::RectTransform* insideBgr = nullptr;
    engine::Text* scoreText = nullptr;

    static void show();
    // The popup made from the "NewGamePopup" template at the scene root, or nullptr without one.
    static NewGamePopup* create();
    void showClass();
    void onConfirmClick();
    void hideClass();
    // The move under way goes on behind the question: the score it shows is the one a NEW GAME
    // would give up, up to the last blast.
    void OnUpdate() override;

    // The "NewGamePopup" template: veil, panel, title, score and the two controls.
    static void BuildTemplate(engine::GameObject& root);

private:
    bool closing_ = false;
};

}  // namespace quartet
