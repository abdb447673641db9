// Greedy word wrapping by code points.
#include "platform/WordWrap.h"

#include <vector>

namespace engine {
namespace {

// The code points of `text`, each as its bytes.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and join the point before them, so C3 A9
        // becomes one entry. One at the very start has nothing to join and stands alone.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !points.empty())
            points.back() += c;
        else
            points.emplace_back(1, c);
    }
    return points;
}

}  // namespace

std::string WrapWords(const std::string& text, std::size_t width, std::size_t lines) {
    // Also keeps width - 1 below from wrapping round.
    if (width == 0 || lines == 0) return "";
    const std::vector<std::string> points = CodePoints(text);
    std::vector<std::vector<std::string>> out(1);
    std::size_t i = 0;
    while (i < points.size()) {
        // Spaces are dropped here and one is put back between words, so runs collapse and leading
        // ones vanish.
        if (points[i] == " ") {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < points.size() && points[end] != " ") ++end;
        std::vector<std::string>& line = out.back();
        // A line already begun gives up one place for the joining space. The min stops the
        // unsigned subtraction from wrapping: width 10 with 10 taken leaves 0.
        const std::size_t word = end - i,
                          room = line.empty() ? width : width - std::min(width, line.size() + 1);
        if (word <= room || (line.empty() && word > width)) {
            // It fits, or it is longer than any line: as much as the line holds.
            if (!line.empty()) line.push_back(" ");
            // With width 5, "abcdefgh" puts "abcde" here, and "fgh" is taken as a word of its own
            // on the next line.
            const std::size_t taken = std::min(word, room);
            line.insert(line.end(), points.begin() + static_cast<std::ptrdiff_t>(i),
                        points.begin() + static_cast<std::ptrdiff_t>(i + taken));
            i += taken;
            if (i < end) out.emplace_back();
        } else {
            // i stays put, so the same word is tried again on the empty line, where it fits or is
            // cut.
            out.emplace_back();
        }
    }
    const bool cut = out.size() > lines;
    if (cut) {
        out.resize(lines);
        std::vector<std::string>& last = out.back();
        // Makes room for the ellipsis: at width 5 a full line keeps 4 points, a line of 4 keeps
        // them all.
        if (last.size() + 1 > width) last.resize(width - 1);
        last.push_back("\u2026");
    }
    std::string joined;
    for (std::size_t l = 0; l < out.size(); ++l) {
        if (l > 0) joined += '\n';
        for (const std::string& p : out[l]) joined += p;
    }
    return joined;
}

}  // namespace engine
