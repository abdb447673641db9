// The kinds of piece, each in one row: the sizes a piece can have (the sides of its cell it
// covers, and the mesh that draws it) and the block types a new group is made in (which quarters
// share a color). The game, the rules model, the checks and the look all read these rows, so a new
// kind is a row here and, for a new look, a painter registered under its mesh name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/DirectionEnum.h"
#include "game/JelSize.h"

namespace quartet {

// One bit per side of a cell, bit k for the DirectionEnum of value k.
constexpr int SideBit(DirectionEnum d) { return 1 << static_cast<int>(d); }

struct PieceSize {
    JelSize size;
    std::string_view name;
    // The sides an unturned piece covers, in the order the piece lists them; the reverse form
    // differs only for a stick, which reaches left instead of down.
    std::array<DirectionEnum, 4> sides;
    std::size_t sideCount;
    std::array<DirectionEnum, 4> reverseSides;
    std::string_view mesh;

    constexpr int SideBits(bool reverse) const {
        int bits = 0;
        for (std::size_t k = 0; k < sideCount; ++k) bits |= SideBit((reverse ? reverseSides : sides)[k]);
        return bits;
    }
};

namespace piece_kinds {
constexpr DirectionEnum U = DirectionEnum::up, R = DirectionEnum::right, D = DirectionEnum::down,
                        L = DirectionEnum::left;
inline constexpr std::string_view kQuarterMesh = "jelly-quarter";

// In JelSize order: a piece grows into the next row.
// clang-format off
inline constexpr std::array<PieceSize, 3> kPieceSizes{{
    // size          name     sides      count  reverse       mesh
    {JelSize::mini,  "mini",  {R, U},       2,  {R, U},       kQuarterMesh},
    {JelSize::stick, "stick", {R, U, D},    3,  {R, U, L},    kQuarterMesh},
    {JelSize::full,  "full",  {R, U, D, L}, 4,  {R, U, D, L}, kQuarterMesh},
}};
// clang-format on
}  // namespace piece_kinds

using piece_kinds::kPieceSizes;

static_assert([] {
    for (std::size_t s = 0; s < kPieceSizes.size(); ++s)
        if (static_cast<std::size_t>(kPieceSizes[s].size) != s) return false;
    return true;
}());

// The row of a size; null for a value outside JelSize.
constexpr const PieceSize* SizeRow(int size) {
    return size >= 0 && size < static_cast<int>(kPieceSizes.size())
               ? &kPieceSizes[static_cast<std::size_t>(size)]
               : nullptr;
}
constexpr const PieceSize* SizeRow(JelSize size) { return SizeRow(static_cast<int>(size)); }

// A block type made as one of its patterns, turned by one of its turns. A pattern gives the
// quarters 0 to 3 (counted from the turn) a letter each, in the order the pieces are made; equal
// letters share a color. The color of 'A' is drawn first, before the pattern and the turn; every
// other letter is drawn when the pattern first reaches it, seeing the pieces made so far, so a
// letter reached before any piece is made may repeat 'A'.
struct BlockType {
    int type;  // the number level files give in "shapeTypes"
    std::string_view name;
    int colors;  // how many different colors the type shows, so how many a level needs for it
    std::array<std::string_view, 2> patterns;
    std::size_t patternCount;  // more than one is chosen by a draw
    int turns;                 // more than one is chosen by a draw, after the pattern's
};

// clang-format off
inline constexpr std::array<BlockType, 4> kBlockTypes{{
    // type  name                       colors  patterns          count  turns
    {1,      "one color",               1,      {"AAAA"},         1,     1},
    {2,      "two halves",              2,      {"AABB", "BAAB"}, 2,     1},
    {3,      "a half and two quarters", 3,      {"AABC"},         1,     4},
    {4,      "four quarters",           4,      {"ABCD"},         1,     1},
}};
// clang-format on

// Level files number the types 1 to kBlockTypes.size(); every pattern names four quarters in
// as many letters as the type has colors.
static_assert([] {
    for (std::size_t k = 0; k < kBlockTypes.size(); ++k) {
        if (kBlockTypes[k].type != static_cast<int>(k) + 1) return false;
        for (std::size_t p = 0; p < kBlockTypes[k].patternCount; ++p) {
            const std::string_view pattern = kBlockTypes[k].patterns[p];
            if (pattern.size() != 4) return false;
            int letters = 0;
            for (char c = 'A'; c <= 'D'; ++c) letters += pattern.find(c) != std::string_view::npos;
            if (letters != kBlockTypes[k].colors) return false;
        }
    }
    return true;
}());

// The row of a block type; null for a number no row has.
constexpr const BlockType* BlockTypeRow(int type) {
    for (const BlockType& row : kBlockTypes)
        if (row.type == type) return &row;
    return nullptr;
}

}  // namespace quartet
