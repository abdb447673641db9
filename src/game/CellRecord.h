// The stored form of one cell: records "size,rotation,color,reverse" joined by "-". Parsing is
// strict per record: a record that breaks the grammar is dropped with a reason, the others stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace quartet {

struct CellRecord {
    int size = 0;      // a JelSize: its row in kPieceSizes
    int rotation = 0;  // 0 to 3
    int color = 1;     // 1 to kColorCount, or -1 for "draw one"
    bool reverse = false;
    constexpr bool operator==(const CellRecord&) const = default;
};

// One record; fields after the fourth are ignored. The boolean word is "True" or "False" in any
// letter case.
engine::Result<CellRecord> ParseCellRecord(std::string_view record);

struct ParsedCell {
    std::vector<CellRecord> records;    // the valid records, in stored order
    std::vector<std::string> problems;  // one line per dropped record
};

// A whole stored value; the empty string is an empty cell with no problems.
ParsedCell ParseCellValue(std::string_view value);

// The value the game stores for these records ("" for none).
std::string FormatCellValue(const std::vector<CellRecord>& records);

}  // namespace quartet
