// Reading and writing the stored form of a cell.
#include "game/CellRecord.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "game/ColorCount.h"
#include "game/PieceKinds.h"
#include "platform/Format.h"

namespace quartet {
namespace {

using RecordResult = engine::Result<CellRecord>;

// Translates between a cell's stored text and its records. ParseCellValue cuts the text into
// records and hands each to ParseCellRecord, which cuts it into fields and gives up at the first
// one that fails. That failure becomes a problem line, and parsing carries on with the next
// record. FormatCellValue goes the other way and checks no ranges, so its caller supplies sound
// records.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The tail is pushed even when empty: "a,,b" gives three parts, "a," gives two and an
            // empty text gives one. The parts are views into the text and must not outlive it.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 0x7f can be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Stored text in a one-line message: control bytes (a stored line break would split the line),
// quotes and backslashes are escaped, and a long value is cut, so the message stays one short line.
std::string Quoted(std::string_view s) {
    // Counts input bytes, so escapes can make the quoted text longer than this.
    constexpr std::size_t kShown = 60;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : s.substr(0, kShown)) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High half first, then low: byte 0x0A is written as \x0A.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

// Returns the problem, or nothing when the value lies in the range, both ends included. The
// missing value is ruled out first, so the dereferences below it are valid.
std::optional<std::string> CheckRange(std::string_view name, std::optional<int> value, std::string_view field,
                                      int low, int high) {
    if (!value) return std::string(name) + " " + Quoted(field) + " is not a whole number";
    if (*value < low || *value > high)
        return std::string(name) + " " + engine::FormatInt(*value) + " is not " + engine::FormatInt(low) +
               " to " + engine::FormatInt(high);
    return std::nullopt;
}

}  // namespace

engine::Result<CellRecord> ParseCellRecord(std::string_view record) {
    if (record.empty()) return RecordResult::Fail("the record is empty");
    std::vector<std::string_view> fields = Split(record, ',');
    if (fields.size() < 4)
        return RecordResult::Fail(
            "the record has " + engine::FormatInt(static_cast<long long>(fields.size())) + " fields, not 4");
    CellRecord r;
    // All three numbers are parsed before any is judged, but they are judged in field order, so
    // the leftmost bad field supplies the message.
    std::optional<int> size = engine::ParseInt(fields[0]);
    std::optional<int> rotation = engine::ParseInt(fields[1]);
    std::optional<int> color = engine::ParseInt(fields[2]);
    // The size is a row index into kPieceSizes, so the limit follows the table's length.
    constexpr int kLargestSize = static_cast<int>(kPieceSizes.size()) - 1;
    if (auto problem = CheckRange("size", size, fields[0], 0, kLargestSize))
        return RecordResult::Fail(*problem);
    if (auto problem = CheckRange("rotation", rotation, fields[1], 0, 3)) return RecordResult::Fail(*problem);
    if (!color) return RecordResult::Fail("color " + Quoted(fields[2]) + " is not a whole number");
    // Zero is refused even though it lies between the two accepted forms.
    if (*color != -1 && (*color < 1 || *color > kColorCount))
        return RecordResult::Fail("color " + engine::FormatInt(*color) + " is not 1 to " +
                                  engine::FormatInt(kColorCount) + " or -1");
    if (EqualsIgnoringCase(fields[3], "True"))
        r.reverse = true;
    else if (EqualsIgnoringCase(fields[3], "False"))
        r.reverse = false;
    else
        return RecordResult::Fail("reverse " + Quoted(fields[3]) + " is not True or False");
    // Each optional has been proved to hold a value by now.
    r.size = *size;
    r.rotation = *rotation;
    r.color = *color;
    return r;
}

ParsedCell ParseCellValue(std::string_view value) {
    ParsedCell parsed;
    // Without this, Split would return one empty part and an empty cell would be reported as a bad
    // record.
    if (value.empty()) return parsed;
    std::vector<std::string_view> records = Split(value, '-');
    for (std::size_t i = 0; i < records.size(); ++i) {
        RecordResult r = ParseCellRecord(records[i]);
        if (r)
            parsed.records.push_back(*r);
        else
            parsed.problems.push_back("record " + engine::FormatInt(static_cast<long long>(i + 1)) + " " +
                                      Quoted(records[i]) + " skipped: " + r.error());
    }
    return parsed;
}

std::string FormatCellValue(const std::vector<CellRecord>& records) {
    std::string out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Written before every record but the first, so no records give the empty string.
        if (i > 0) out += '-';
        const CellRecord& r = records[i];
        out += engine::FormatInt(r.size) + "," + engine::FormatInt(r.rotation) + "," +
               engine::FormatInt(r.color) + "," + (r.reverse ? "True" : "False");
    }
    return out;
}

}  // namespace quartet
