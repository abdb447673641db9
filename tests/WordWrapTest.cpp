// Word wrapping of one-line messages: broken at spaces, long words cut, too many lines ended by "…".
#include <gtest/gtest.h>

#include "platform/WordWrap.h"

TEST(WordWrapTest, BreaksAtSpacesCutsLongWordsAndEndsWhatDoesNotFit) {
    const struct {
        const char* text;
        // Width counts characters, not UTF-8 bytes: "naïve" fits in 5 though it takes 6 bytes. The
        // ellipsis uses a column too, so at width 4 the last line "efgh" becomes "efg…".
        std::size_t width, lines;
        const char* wrapped;
    } cases[] = {
        {"", 10, 3, ""},
        {"short", 10, 3, "short"},
        {"one two three four", 9, 3, "one two\nthree\nfour"},
        {"  spaced   out  ", 20, 3, "spaced out"},
        {"/a/very/long/path/name here", 8, 5, "/a/very/\nlong/pat\nh/name\nhere"},
        {"one two three four five", 9, 2, "one two\nthree\u2026"},
        {"abcdefghij", 4, 2, "abcd\nefg\u2026"},
        {"caf\u00e9 \u00e9t\u00e9 na\u00efve", 5, 3, "caf\u00e9\n\u00e9t\u00e9\nna\u00efve"},
        {"anything", 0, 3, ""},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed text tells which
    // row failed.
    for (const auto& c : cases) EXPECT_EQ(engine::WrapWords(c.text, c.width, c.lines), c.wrapped) << c.text;
}
