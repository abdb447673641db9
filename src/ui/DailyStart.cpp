// Starting the daily board from the game screen.
#include "ui/DailyStart.h"

#include <limits>

#include "game/Board.h"
#include "game/DailyGame.h"
#include "game/GameScreens.h"
#include "game/Level.h"
#include "game/LevelFiles.h"
#include "platform/App.h"
#include "state/StoredGames.h"
#include "ui/SceneTransition.h"
#include "ui/Sounds.h"

namespace quartet {

void StartDaily() {
    const long long today = DailyGame::Today();
    // The first tutorial teaches on a board of its own; the daily board waits until it is done.
    if (DailyGame::InProgress() == today || !GameScreens::Current().TutorialDone()) return;
    Sounds::Play(SoundType::Click);
    Level* level = Level::Instance();
    Board* board = level ? level->board : nullptr;
    const int inProgress = StoredGames::LevelInProgress(
        LevelFiles::Find(engine::app().resources()).NumberFor(Level::selectedIndex()));
    // The board going away must not write its cells over the daily game.
    if (board) board->StopSaving();
    const bool built = board && !board->cells.empty();
    StoredGames::EnterDaily(today, inProgress,
                            built ? board->boardSize.first : std::numeric_limits<int>::max());
    SceneTransition::Reload(0);
}

}  // namespace quartet
