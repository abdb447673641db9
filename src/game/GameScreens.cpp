// The app's screens, or the stand-in that shows nothing.
#include "game/GameScreens.h"

#include "platform/App.h"

namespace quartet {
namespace {

struct ScreensSlot {
    std::unique_ptr<GameScreens> screens = std::make_unique<GameScreens>();
};

}  // namespace

GameScreens& GameScreens::Current() { return *engine::app().Static<ScreensSlot>().screens; }

void GameScreens::Use(engine::App& app, std::unique_ptr<GameScreens> screens) {
    app.Static<ScreensSlot>().screens = std::move(screens);
}

}  // namespace quartet
