// Fuzzes the stored-cell reader: any stored value gives only records in range plus one line per
// dropped record, and what the game would write back for those records reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/CellRecord.h"

using quartet::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string value(reinterpret_cast<const char*>(data), size);
    quartet::ParsedCell parsed = quartet::ParseCellValue(value);

    std::size_t recordCount = value.empty() ? 0 : 1;
    for (char c : value) recordCount += c == '-';
    Check(parsed.records.size() + parsed.problems.size() == recordCount,
          "records and problems do not account for every stored record");
    for (const std::string& problem : parsed.problems)
        Check(quartet::fuzz::OneLine(problem), "a problem is not one line: " + problem);
    for (const quartet::CellRecord& r : parsed.records) {
        Check(r.size >= 0 && r.size <= 2, "size out of range");
        Check(r.rotation >= 0 && r.rotation <= 3, "rotation out of range");
        Check(r.color == -1 || (r.color >= 1 && r.color <= 9), "color out of range");
    }

    std::string written = quartet::FormatCellValue(parsed.records);
    quartet::ParsedCell again = quartet::ParseCellValue(written);
    Check(again.problems.empty(), "a value the game writes does not read back cleanly: " + written);
    Check(again.records == parsed.records, "a value the game writes reads back different: " + written);
    Check(quartet::FormatCellValue(again.records) == written, "writing is not stable: " + written);

    // One record on its own agrees with the same record inside a value.
    if (!value.empty() && value.find('-') == std::string::npos) {
        engine::Result<quartet::CellRecord> single = quartet::ParseCellRecord(value);
        Check(single.ok() == (parsed.records.size() == 1), "a lone record is judged differently");
        if (single) Check(parsed.records[0] == *single, "a lone record reads differently");
    }
    return 0;
}
