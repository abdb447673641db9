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

std::vector<std::string> StoredCellValues(const rules::BoardModel& board) {
    std::vector<std::string> values;
    for (const std::optional<rules::Group>& cell : board.cells) {
        std::vector<CellRecord> records;
        if (cell)
            for (const rules::Piece& p : cell->pieces)
                records.push_back({p.size, p.rotation, p.color, p.reverse});
        values.push_back(FormatCellValue(records));
    }
    return values;
}

}  // namespace quartet
