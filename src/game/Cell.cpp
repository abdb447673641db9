// Cell set-up from the store and the stored form of its group.
#include "game/Cell.h"

#include <cstdio>

#include "game/CellRecord.h"
#include "game/GameConfig.h"
#include "game/Jel.h"
#include "game/JelGroup.h"
#include "platform/App.h"
#include "platform/GameObject.h"

namespace quartet {

void Cell::Init(GridPos gridPosParam, const nlohmann::json* /*levelData*/, bool force) {
    gridPos = gridPosParam;
    const std::string key = CellKey(gridPos);
    std::string stored = engine::app().prefs().GetString(key, "");
    if (stored.empty() && !force) return;
    if (!force) {
        // Checked before any object is made, so a value with nothing usable leaves no group behind.
        ParsedCell parsed = ParseCellValue(stored);
        for (const std::string& problem : parsed.problems)
            std::fprintf(stderr, "quartet: stored cell \"%s\": %s\n", key.c_str(), problem.c_str());
        if (parsed.records.empty()) return;
    }
    engine::GameObject* object =
        engine::app().templates().Instantiate(GameConfig::JelGroupTemplate(), &gameObject());
    JelGroup* group = object ? object->GetComponent<JelGroup>() : nullptr;
    if (!group) return;
    cellType = CellType::HasJelly;
    jelGroup = group;
    if (force)
        group->Init(this);
    else
        group->InitFromSave(this);
}

void Cell::Save() {
    std::vector<CellRecord> records;
    if (cellType == CellType::HasJelly && jelGroup)
        for (const Jel* jel : jelGroup->jelList)
            records.push_back(
                {static_cast<int>(jel->size), jel->rotationIndex, jel->colorIndex, jel->reverseStick});
    engine::app().prefs().SetString(CellKey(gridPos), FormatCellValue(records));
}

void Cell::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) Save();
}

void Cell::OnQuit() { Save(); }

}  // namespace quartet
