// The tutorial's stored flag and the swipes it has been told of.
#include "ui/FTUE.h"

#include "platform/App.h"

namespace quartet {

namespace {
struct FtueInstance {
    engine::Ref<FTUE> instance;
};
}  // namespace

bool FTUE::FtueDone() { return engine::app().prefs().GetInt("FtueDone", 0) == 1; }

void FTUE::SetFtueDone(bool value) { engine::app().prefs().SetInt("FtueDone", value ? 1 : 0); }

FTUE* FTUE::Instance() { return engine::app().Static<FtueInstance>().instance.get(); }

void FTUE::OnCreate() { engine::app().Static<FtueInstance>().instance = this; }

void FTUE::Swipe(InputManager::Direction _currentSwipe) {
    FTUE* ftue = Instance();
    if (!ftue) return;
    if (_currentSwipe == InputManager::Direction::Right)
        ftue->swipesCompleted.right = true;
    else if (_currentSwipe == InputManager::Direction::Up && ftue->swipesCompleted.right)
        ftue->swipesCompleted.up = true;
}

}  // namespace quartet
