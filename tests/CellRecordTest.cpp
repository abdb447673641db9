// The stored form of a cell: what a record accepts, what it refuses and why, and writing it back.
#include <gtest/gtest.h>

#include "game/CellRecord.h"

using namespace quartet;

TEST(CellRecordTest, ReadsValidRecords) {
    struct Case {
        const char* text;
        CellRecord expected;
    };
    // The reverse flag is read in any letter case, and fields after the fourth are ignored. A
    // color of -1 is valid in a single record, though not within a cell's value.
    const Case cases[] = {
        {"0,0,7,False", {0, 0, 7, false}},   {"1,1,4,True", {1, 1, 4, true}},
        {"2,3,9,tRuE", {2, 3, 9, true}},     {"0,2,1,FALSE", {0, 2, 1, false}},
        {"0,3,-1,False", {0, 3, -1, false}}, {"0,1,2,False,extra,fields", {0, 1, 2, false}},
    };
    for (const Case& c : cases) {
        engine::Result<CellRecord> r = ParseCellRecord(c.text);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
        EXPECT_EQ(*r, c.expected) << c.text;
    }
}

TEST(CellRecordTest, RefusesRecordsThatBreakTheGrammarSayingWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule, so the reason is unambiguous. Spaces are not trimmed, and a
    // number too large for an int is reported as not a whole number instead of wrapping round.
    const Case cases[] = {
        {"", "the record is empty"},
        {"0,0,1", "the record has 3 fields, not 4"},
        {"0,x,1,False", "rotation \"x\" is not a whole number"},
        {" 0,0,1,False", "size \" 0\" is not a whole number"},
        {"3,0,1,False", "size 3 is not 0 to 2"},
        {"0,4,1,False", "rotation 4 is not 0 to 3"},
        {"0,0,0,False", "color 0 is not 1 to 9 or -1"},
        {"0,0,10,False", "color 10 is not 1 to 9 or -1"},
        {"0,0,1,Yes", "reverse \"Yes\" is not True or False"},
        {"0,0,99999999999,False", "color \"99999999999\" is not a whole number"},
    };
    for (const Case& c : cases) {
        engine::Result<CellRecord> r = ParseCellRecord(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error(), c.reason) << c.text;
    }
}

TEST(CellRecordTest, AValueKeepsItsValidRecordsInOrderAndNamesTheOthers) {
    // Splits into four records: a valid one, an empty one from the double separator, one with a
    // bad rotation and a valid one. The numbers in the problems count skipped records too, hence 2
    // and 3.
    ParsedCell parsed = ParseCellValue("0,0,1,False--0,9,1,False-0,1,2,True");
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[0], (CellRecord{0, 0, 1, false}));
    EXPECT_EQ(parsed.records[1], (CellRecord{0, 1, 2, true}));
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0], "record 2 \"\" skipped: the record is empty");
    EXPECT_EQ(parsed.problems[1], "record 3 \"0,9,1,False\" skipped: rotation 9 is not 0 to 3");

    // An empty value means an empty cell and is no problem, unlike an empty record between
    // separators.
    EXPECT_TRUE(ParseCellValue("").records.empty());
    EXPECT_TRUE(ParseCellValue("").problems.empty());
    // A minus sign is a record separator, so a stored -1 can never reach the color field.
    EXPECT_EQ(ParseCellValue("0,0,-1,False").problems.size(), 2u);
}

TEST(CellRecordTest, WritesWhatItReads) {
    // Rotation 3 stands before 2 here, so the round trip also shows that the order of the records
    // is kept.
    const std::string stored = "0,0,7,False-1,1,4,False-0,3,2,False-0,2,4,True";
    EXPECT_EQ(FormatCellValue(ParseCellValue(stored).records), stored);
    EXPECT_EQ(FormatCellValue({}), "");
    EXPECT_EQ(FormatCellValue({{2, 3, 9, false}}), "2,3,9,False");
}
