// Writing a daily game as the text a player shares.
#include "game/DailyShareText.h"

#include <array>
#include <limits>
#include <map>

#include "game/PieceKinds.h"
#include "game/rules/DailyBoard.h"
#include "platform/Format.h"

namespace quartet {

namespace {

// The squares go out in shared text and are never drawn in the game's font, so they are kept as
// code points rather than as literals the font must cover.
struct Square {
    char32_t codePoint;
    engine::Color color;  // how the square is commonly drawn
};

// The coloured squares and the white one; the black one is an empty cell's.
constexpr std::array<Square, 8> kSquares{{
    {0x1F7E5, {0.87f, 0.18f, 0.27f, 1}},  // red
    {0x1F7E7, {0.96f, 0.56f, 0.05f, 1}},  // orange
    {0x1F7E8, {0.99f, 0.80f, 0.35f, 1}},  // yellow
    {0x1F7E9, {0.47f, 0.69f, 0.35f, 1}},  // green
    {0x1F7E6, {0.33f, 0.67f, 0.93f, 1}},  // blue
    {0x1F7EA, {0.67f, 0.56f, 0.84f, 1}},  // purple
    {0x1F7EB, {0.76f, 0.41f, 0.31f, 1}},  // brown
    {0x2B1C, {0.90f, 0.91f, 0.91f, 1}},   // white
}};
constexpr char32_t kEmptySquare = 0x2B1B;

// A code point of the Basic Multilingual Plane or the next ones, in UTF-8.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

int QuartersOf(int size) {
    switch (size) {
        case static_cast<int>(JelSize::mini):
            return 1;
        case static_cast<int>(JelSize::stick):
            return 2;
        default:
            return 4;
    }
}

}  // namespace

std::string ShareSquareOf(const engine::Color& color) {
    // Distance weighted as the eye weighs the channels, green most.
    char32_t nearest = kSquares[0].codePoint;
    float best = std::numeric_limits<float>::max();
    for (const Square& square : kSquares) {
        const float r = color.r - square.color.r, g = color.g - square.color.g, b = color.b - square.color.b;
        const float distance = 3 * r * r + 4 * g * g + 2 * b * b;
        if (distance < best) {
            best = distance;
            nearest = square.codePoint;
        }
    }
    return Utf8(nearest);
}

int MainColorOf(const rules::Group& group) {
    std::map<int, int> quarters;
    int main = 0, most = 0;
    for (const rules::Piece& piece : group.pieces) {
        const int count = quarters[piece.color] += QuartersOf(piece.size);
        if (count > most) {
            most = count;
            main = piece.color;
        }
    }
    return main;
}

std::string DailyShareText(const DailyShare& share, const std::vector<engine::Color>& colors) {
    using engine::FormatInt;
    std::string text = "Quartet daily #" + FormatInt(share.day) + " (" + rules::DateOf(share.day) + ")" +
                       (share.practice ? ", practice" : "") + "\n";
    text +=
        "Score " + FormatInt(share.score) + " in " + FormatInt(share.swipes) +
        (share.swipes == 1 ? " swipe" : " swipes") +
        (share.longestChain > 0 ? ", longest chain \u00d7" + FormatInt(share.longestChain) : ", no blast") +
        "\n";
    const rules::BoardModel& board = share.board;
    for (int y = board.size - 1; y >= 0; --y) {
        for (int x = 0; x < board.size; ++x) {
            const std::optional<rules::Group>& cell =
                board.cells[static_cast<std::size_t>(board.Index(x, y))];
            const int color = cell ? MainColorOf(*cell) : 0;
            text += color > 0 && static_cast<std::size_t>(color) < colors.size()
                        ? ShareSquareOf(colors[static_cast<std::size_t>(color)])
                        : Utf8(kEmptySquare);
        }
        text += "\n";
    }
    text += "Replay: " + share.code + "\n";
    return text;
}

}  // namespace quartet
