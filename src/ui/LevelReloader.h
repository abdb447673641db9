// For level designers: while the game plays a folder of level files given on the command line,
// the level files are looked at about once a second. An edit of the level on screen rebuilds it
// the way choosing it does; a file that no longer validates names its problem in one line on the
// screen and on stderr, and the level on screen stays as it was.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/FolderWatcher.h"

namespace engine {
class App;
}

namespace quartet {

class Level;

class LevelReloader : public engine::Component {
public:
    // Adds a lasting object (it survives scene loads) that watches the app's level folder.
    static LevelReloader& Start(engine::App& app);

    void OnUpdate() override;

private:
    struct Problem {
        std::string line;   // what the screen shows
        std::string where;  // the file, for stderr
    };

    void Changed(const std::string& fileName);
    // Puts one of the problems on the screen in force, or takes this one's message away.
    void Show();

    std::optional<engine::FolderWatcher> watcher_;
    std::map<std::string, Problem> problems_;  // by asset, the level files that fail now
    std::string latest_;                       // the asset whose problem came last
    engine::Ref<Level> shownOn_;
    std::string shownLine_;
};

}  // namespace quartet
