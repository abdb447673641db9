// Inputs the fuzz targets (fuzz/) found to break a promise, kept so the fix stays fixed.
#include <gtest/gtest.h>

#include "game/CellRecord.h"

using namespace quartet;

// A stored value with a carriage return or other control bytes inside a record used to be quoted
// raw into the skipped-record line, which split the log line (and let stored text drive the
// terminal). Long records are also cut.
TEST(FuzzFindingsTest, SkippedRecordsAreQuotedOnOneShortLine) {
    struct Case {
        std::string value;
        std::string problem;
    };
    const Case cases[] = {
        {"0,0,2,False-0,1,2,False\r0,2,2,False-0,3,2,False",
         "record 2 \"0,1,2,False\\x0D0,2,2,False\" skipped: reverse \"False\\x0D0\" is not True or False"},
        {std::string("0,0,1,\x1b[2J\nFalse"), "record 1 \"0,0,1,\\x1B[2J\\x0AFalse\" skipped: reverse"},
        {"0,0,1,\"x\\", "reverse \"\\\"x\\\\\" is not True or False"},
        {"0,0,1," + std::string(100, 'y'), "record 1 \"0,0,1," + std::string(54, 'y') + "...\" skipped"},
    };
    for (const Case& c : cases) {
        ParsedCell parsed = ParseCellValue(c.value);
        ASSERT_EQ(parsed.problems.size(), 1u) << c.value;
        const std::string& line = parsed.problems[0];
        EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_LT(line.size(), 200u);
    }
}
