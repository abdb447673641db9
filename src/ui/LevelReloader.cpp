// Level files watched by time and size, checked with the game's validator when they change.
#include "ui/LevelReloader.h"

#include "game/Level.h"
#include "game/LevelFile.h"
#include "game/LevelFiles.h"
#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "ui/LevelSelectorItem.h"
#include "ui/SceneTransition.h"

namespace quartet {

namespace {

std::string AssetOf(int k) { return "Levels/Level " + engine::FormatInt(k); }

}  // namespace

LevelReloader& LevelReloader::Start(engine::App& app) {
    engine::GameObject& object = app.scene().CreateObject("LevelReloader");
    object.dontDestroyOnLoad = true;
    auto& reloader = object.AddComponent<LevelReloader>();
    // The first look now: an edit made before the next frame is already a change.
    reloader.watcher_.emplace(app.resources().FolderPath("Levels"));
    return reloader;
}

void LevelReloader::OnUpdate() {
    // Real time: the scene transition stops game time while it loads.
    for (const std::string& name : watcher_->Advance(engine::app().time().unscaledDeltaTime)) Changed(name);
    Show();
}

void LevelReloader::Changed(const std::string& fileName) {
    Level* level = Level::Instance();
    const int k = LevelFiles::NumberOfName(fileName);
    if (!level || k == 0) return;
    auto& resources = engine::app().resources();
    const std::string asset = AssetOf(k);
    // A screen without a level (none could be loaded) may get one from any level file.
    const bool onScreen = k == level->levelNumber || level->levelNumber == 0;
    const std::string prefix = "Level " + engine::FormatInt(k) + " can't be played: ";
    // "Level 3.txt" stands behind "Level 3.json": check what the game would load.
    engine::Result<std::string> text = resources.ReadText(asset);
    if (!text) {
        // A level removed elsewhere is the level selector's business.
        if (onScreen) {
            problems_[asset] = {prefix + text.error(), ""};
            latest_ = asset;
        } else {
            problems_.erase(asset);
        }
        return;
    }
    engine::Result<nlohmann::json> checked = ParseAndValidateLevel(*text);
    if (!checked) {
        problems_[asset] = {prefix + checked.error(), resources.PathOf(asset).value_or(asset)};
        latest_ = asset;
        return;
    }
    problems_.erase(asset);
    if (!onScreen) return;
    engine::ReportLine() << "quartet: " << resources.PathOf(asset).value_or(asset) << " changed; level "
                         << engine::FormatInt(k) << " starts again from it";
    if (level->levelNumber > 0)
        LevelSelectorItem::Choose(level->levelNumber);
    else
        SceneTransition::Reload(0);
}

void LevelReloader::Show() {
    Level* level = Level::Instance();
    if (!level) return;
    if (problems_.empty()) {
        if (shownOn_.get() == level) level->HideProblem();
        shownOn_ = {};
        shownLine_.clear();
        return;
    }
    // The level on screen first: its problem is what keeps the edit from showing.
    auto problem = problems_.find(AssetOf(level->levelNumber));
    if (problem == problems_.end()) problem = problems_.find(latest_);
    if (problem == problems_.end()) problem = problems_.begin();
    if (shownOn_.get() == level && shownLine_ == problem->second.line) return;
    level->ShowProblem(problem->second.line, problem->second.where);
    shownOn_ = level;
    shownLine_ = problem->second.line;
}

}  // namespace quartet
