// GameScreens: what the game asks of the screens above it (the tutorial, the result popup, the
// new-game question, the sounds). The screens fill it in when they register, so no game file includes
// a screen; until then nothing shows, nothing plays and the tutorial counts as done.
#pragma once

#include <memory>

#include "game/InputManager.h"
#include "game/SoundType.h"

namespace engine {
class App;
}

namespace quartet {

class GameScreens {
public:
    virtual ~GameScreens() = default;

    virtual bool TutorialDone() { return true; }
    // A swipe while the tutorial runs goes to the tutorial instead of the board.
    virtual void TutorialSwipe(InputManager::Direction) {}
    virtual bool ResultShown() { return false; }
    virtual void ShowResult(bool) {}
    virtual void PlaySound(SoundType) {}
    // The restart control: asks the player before a new game starts.
    virtual void AskNewGame() {}
    // A new game on the same level at once (the game in play has ended: nothing is given up).
    virtual void StartNewGame() {}

    // The screens of the running app.
    static GameScreens& Current();
    static void Use(engine::App& app, std::unique_ptr<GameScreens> screens);
};

}  // namespace quartet
