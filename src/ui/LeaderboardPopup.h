// LeaderboardPopup: today's best daily results as the studio's server verified them, and the
// player's own place when a result of theirs has come back; "OFFLINE" while the server cannot say.
// Reached from the HUD's TOP control, which shows only when the game has a server.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Rendering.h"

namespace quartet {

class LeaderboardPopup : public engine::Component {
public:
    engine::RectTransform* insideBgr = nullptr;
    engine::Text* statusText = nullptr;  // "LOADING", "OFFLINE", or nothing once rows show
    engine::Text* placeText = nullptr;   // the player's place today
    std::vector<engine::Text*> rowTexts;

    static constexpr int kRows = 10;

    static void show();
    void showClass();
    void hideClass();

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace quartet
