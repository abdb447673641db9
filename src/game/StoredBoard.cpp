// Reading and writing the stored cells of a board.
#include "game/StoredBoard.h"

#include "game/GridPos.h"
#include "platform/App.h"
#include "platform/Diagnostics.h"
#include "state/StoredKeys.h"

namespace quartet {

// With y outside and x inside, cell (x, y) lands at y * n + x, the same place BoardModel::Index
// gives it. An n of zero or less gives an empty list.
std::vector<std::vector<CellRecord>> ReadStoredBoard(int n) {
    std::vector<std::vector<CellRecord>> cells;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::string key = CellKey({x, y});
            ParsedCell parsed = ParseCellValue(engine::app().prefs().GetString(key, ""));
            // Problems are only reported. The cell still gets its place in the list, with whatever
            // records were parsed, so the cells after it do not shift.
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
        // An empty cell and a group without pieces both leave the records empty, so the stored
        // form cannot tell them apart. Match ids are not stored either.
        if (cell)
            for (const rules::Piece& p : cell->pieces)
                records.push_back({p.size, p.rotation, p.color, p.reverse});
        values.push_back(FormatCellValue(records));
    }
    return values;
}

void WriteStoredBoard(const rules::BoardModel& board) {
    engine::PrefStore& prefs = engine::app().prefs();
    const std::vector<std::string> values = StoredCellValues(board);
    // The size test keeps the modulo and division below from dividing by zero. On a board of size
    // 3, index 5 becomes x 2, y 1, undoing the y * size + x order of the cells.
    for (std::size_t i = 0; i < values.size() && board.size > 0; ++i) {
        const int index = static_cast<int>(i);
        prefs.SetString(CellKey({index % board.size, index / board.size}), values[i]);
    }
    prefs.SetInt(keys::kScore, board.score);
}

}  // namespace quartet
