// The first-time tutorial: its stored flag, which board set-up reads (while the tutorial is not
// done, the board is prepared for it), and the swipes the player has made so far, which swipe input
// reports while the tutorial runs.
#pragma once

#include "game/InputManager.h"
#include "platform/Component.h"

namespace quartet {

class FTUE : public engine::Component {
public:
    struct SwipesCompleted {
        bool up = false;
        bool right = false;
    };
    SwipesCompleted swipesCompleted;

    // Stored under "FtueDone"; true only when the stored integer is 1.
    static bool FtueDone();
    static void SetFtueDone(bool value);
    // The newest tutorial, or nullptr when none lives.
    static FTUE* Instance();
    // Right counts; up counts only after right; anything else, or no tutorial, does nothing.
    static void Swipe(InputManager::Direction _currentSwipe);

    void OnCreate() override;
};

}  // namespace quartet
