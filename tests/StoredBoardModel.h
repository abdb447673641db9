// A board of the rules' model laid out from stored cell values, for rule tables without a scene.
#pragma once

#include <string>

#include "game/CellRecord.h"
#include "game/rules/BoardModel.h"

namespace quartet {

struct StoredBoardModel {
    rules::BoardModel board;

    explicit StoredBoardModel(int n) {
        board.size = n;
        board.cells.assign(static_cast<std::size_t>(n * n), std::nullopt);
    }
    // Cell (x, y) holds the group stored as `value` ("" leaves it empty).
    void Place(int x, int y, const std::string& value) {
        auto& cell = board.cells[static_cast<std::size_t>(board.Index(x, y))];
        cell.reset();
        for (const CellRecord& r : ParseCellValue(value).records)
            (cell ? *cell : cell.emplace()).pieces.push_back({r.size, r.rotation, r.color, r.reverse, 0});
    }
    // The stored form of cell (x, y).
    std::string Stored(int x, int y) const {
        const auto& cell = board.cells[static_cast<std::size_t>(board.Index(x, y))];
        std::vector<CellRecord> records;
        if (cell)
            for (const rules::Piece& p : cell->pieces)
                records.push_back({p.size, p.rotation, p.color, p.reverse});
        return FormatCellValue(records);
    }
    const rules::Pieces& pieces(int x, int y) const {
        static const rules::Pieces none;
        const auto& cell = board.cells[static_cast<std::size_t>(board.Index(x, y))];
        return cell ? cell->pieces : none;
    }
};

}  // namespace quartet
