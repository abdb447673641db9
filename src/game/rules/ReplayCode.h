// A game as a short URL-safe text: which game it was (the level, or the day of a daily board), the
// seed its random draws start from, and every swipe, so anyone holding the text and the level file
// replays the same board and score. Plain data and bytes only: the game, the command line and a
// score server all read and write it the same way.
//
// The text is base64url (A-Z a-z 0-9 - _, no padding) of these bytes; a varint is LEB128, seven
// bits a byte, low bits first, in its shortest form:
//
//   byte     format version            kReplayFormat (1)
//   varint   rules version             kRulesVersion: what the rules engine was when the game was played
//   varint   level                     the level number, 1 and up
//   varint   day + 1                   0 for a level game; else the daily board's UTC day number + 1
//   2 bytes  level fingerprint         FingerprintOf(the level's rules), big-endian
//   varint   seed                      the game's 64-bit seed (a daily's is DailySeed(day))
//   varint   swipe count               at most kMaxReplaySwipes
//   bytes    swipes                    2 bits each (Left 0, Up 1, Right 2, Down 3), four to a byte,
//                                      the first swipe in the lowest bits; unused bits are 0
//   4 bytes  checksum                  CRC-32 (as zlib's) of every byte before it, big-endian
//
// 500 swipes make about 190 characters (a daily game: 192). DecodeReplay is strict: a text that is not
// exactly what EncodeReplay writes for some game (a changed, missing or extra character, a format or rules
// version this build does not play) is refused with a one-line reason. A code that decodes still
// has to replay: ReplayGame (ReplayGame.h) checks the level's fingerprint and the swipes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/BoardModel.h"
#include "game/rules/LevelRules.h"
#include "platform/Result.h"

namespace quartet::rules {

inline constexpr int kReplayFormat = 1;
// Raised whenever a change to the rules could play a recorded swipe list differently, so an old
// code (or an old day's board) is refused rather than replayed into another game.
inline constexpr int kRulesVersion = 1;
// Longer games than any played so far; keeps a hostile code from asking for a huge replay.
inline constexpr std::size_t kMaxReplaySwipes = 1'000'000;

struct Replay {
    int rulesVersion = kRulesVersion;
    int level = 1;
    // The daily board's UTC day number (days since 1970-01-01), or -1 for a level game.
    long long day = -1;
    std::uint16_t levelFingerprint = 0;
    std::uint64_t seed = 0;
    std::vector<Swipe> swipes;

    bool daily() const { return day >= 0; }
    bool operator==(const Replay&) const = default;
};

std::string EncodeReplay(const Replay& replay);
// The replay a code holds, or why it holds none, in one line.
engine::Result<Replay> DecodeReplay(std::string_view code);

// A 16-bit digest of what the rules read of a level (board size, thresholds, colors, shapes and
// chances), so a code made on an edited level file is refused instead of replayed wrongly.
std::uint16_t FingerprintOf(const LevelRules& level);

}  // namespace quartet::rules
