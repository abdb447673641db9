// Reading the stored cells of a board.
#include "game/StoredBoard.h"

#include "game/GridPos.h"
#include "platform/App.h"
#include "platform/Diagnostics.h"

namespace quartet {

std::vector<std::vector<CellRecord>> ReadStoredBoard(int n) {
    std::vector<std::vector<CellRecord>> cells;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::string key = CellKey({x, y});
            ParsedCell parsed = ParseCellValue(engine::app().prefs().GetString(key, ""));
            for (const std::string& problem : parsed.problems)
                engine::ReportLine() << "quartet: stored cell \"" << key << "\": " << problem;
            cells.push_back(std::move(parsed.records));
        }
    return cells;
}

}  // namespace quartet
