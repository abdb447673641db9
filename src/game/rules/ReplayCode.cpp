// Writing and strictly reading replay codes: the bytes, their checksum and their base64url text.
#include "game/rules/ReplayCode.h"

#include <boost/crc.hpp>
#include <optional>

#include "platform/Format.h"

namespace quartet::rules {

namespace {

// A character's place here is its six-bit value. ValueOf spells out the same order by ranges, so
// the two must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Covers only the first `count` bytes, which lets DecodeReplay leave out the four checksum bytes
// at the end.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), count);
    return crc.checksum();
}

// Seven bits a byte, lowest first, with the high bit set on every byte but the last: 300 becomes
// 0xAC 0x02. Zero still takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

std::string ToBase64Url(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Six bits a character, rounded up: 5 bytes are 40 bits and take (20 + 2) / 3 = 7 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t b : bytes) {
        bits = (bits << 8) | b;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text.push_back(kAlphabet[(bits >> held) & 63]);
        }
    }
    // Two or four bits can be left over. They go to the top of a last character whose low bits are
    // 0, which DecodeReplay insists on; no padding character follows.
    if (held > 0) text.push_back(kAlphabet[(bits << (6 - held)) & 63]);
    return text;
}

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Reads the bytes of a code one field at a time; any read past the end marks it short.
class ByteReader {
public:
    // Keeps a reference, so the vector must outlive the reader, and `end` must not exceed its
    // size.
    explicit ByteReader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    std::optional<std::uint8_t> Byte() {
        if (at_ >= end_) return std::nullopt;
        return bytes_[at_++];
    }
    // Nothing when the varint runs past the end, overflows 64 bits or is not in its shortest form.
    std::optional<std::uint64_t> Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::optional<std::uint8_t> b = Byte();
            if (!b) return std::nullopt;
            std::uint64_t part = *b & 0x7fu;
            // Nine bytes fill 63 bits, so the tenth has room for one; anything more would be lost
            // in the shift.
            if (shift == 63 && part > 1) return std::nullopt;
            value |= part << shift;
            if (!(*b & 0x80)) {
                // A closing zero byte adds nothing: 0x80 0x00 would be a second spelling of 0. A
                // lone zero byte is the shortest form of 0 and passes.
                if (*b == 0 && shift > 0) return std::nullopt;
                return value;
            }
        }
        return std::nullopt;
    }
    std::size_t left() const { return end_ - at_; }
    std::size_t at() const { return at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
};

}  // namespace

// The field order is the format: DecodeReplay reads the same sequence back, so a change here needs
// one there. The checksum comes last because it covers every byte before it.
std::string EncodeReplay(const Replay& replay) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(32 + replay.swipes.size() / 4);
    bytes.push_back(static_cast<std::uint8_t>(kReplayFormat));
    PutVarint(bytes, static_cast<std::uint64_t>(replay.rulesVersion));
    PutVarint(bytes, static_cast<std::uint64_t>(replay.level));
    // Stored one up, so that 0 is free to mean a replay that is not daily; day 0 is written as 1.
    PutVarint(bytes, replay.daily() ? static_cast<std::uint64_t>(replay.day) + 1 : 0);
    bytes.push_back(static_cast<std::uint8_t>(replay.levelFingerprint >> 8));
    bytes.push_back(static_cast<std::uint8_t>(replay.levelFingerprint & 0xff));
    PutVarint(bytes, replay.seed);
    PutVarint(bytes, replay.swipes.size());
    // Four swipes to a byte, the first in the lowest two bits: values 1, 2, 3 pack to 1 + 8 + 48 =
    // 57. Places past the last swipe stay 0.
    for (std::size_t i = 0; i < replay.swipes.size(); i += 4) {
        std::uint8_t packed = 0;
        for (std::size_t k = 0; k < 4 && i + k < replay.swipes.size(); ++k)
            packed |= static_cast<std::uint8_t>(static_cast<int>(replay.swipes[i + k]) << (2 * k));
        bytes.push_back(packed);
    }
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return ToBase64Url(bytes);
}

// Works from the outside in: text to bytes, then format and checksum, then the fields, whose
// ranges are checked before they are narrowed into the Replay. The first failure is the one
// returned.
engine::Result<Replay> DecodeReplay(std::string_view code) {
    using R = engine::Result<Replay>;
    if (code.empty()) return R::Fail("the replay code is empty");
    // A text of 4n + 1 characters cannot come from whole bytes.
    if (code.size() % 4 == 1) return R::Fail("the replay code is cut short or has a character too many");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(code.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        int v = ValueOf(code[i]);
        if (v < 0)
            return R::Fail("the replay code has a character that no code holds at position " +
                           engine::FormatInt(static_cast<long long>(i + 1)));
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    // The last character's unused bits are 0 in every code written.
    if (held > 0 && (bits & ((1u << held) - 1)) != 0) return R::Fail("the replay code is damaged");
    // Four checksum bytes and at least the format byte; with fewer, `body` would wrap or bytes[0]
    // would belong to the checksum.
    if (bytes.size() < 5) return R::Fail("the replay code is cut short");

    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (std::size_t i = body; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
    // The format version is read first so an older or newer code gets its own message.
    if (bytes[0] != kReplayFormat && stored != Crc32(bytes, body))
        return R::Fail("the replay code is damaged");
    if (bytes[0] != kReplayFormat)
        return R::Fail("the replay code is of format " + engine::FormatInt(bytes[0]) +
                       "; this Quartet reads format " + engine::FormatInt(kReplayFormat));
    if (stored != Crc32(bytes, body))
        return R::Fail("the replay code is damaged (its checksum does not match)");

    ByteReader in(bytes, body);
    // Steps over the format byte, already checked above.
    in.Byte();
    Replay replay;
    std::optional<std::uint64_t> rules = in.Varint();
    // Each field is read only if the one before it was, so testing the last one vouches for them
    // all.
    std::optional<std::uint64_t> level = rules ? in.Varint() : std::nullopt;
    std::optional<std::uint64_t> day = level ? in.Varint() : std::nullopt;
    std::optional<std::uint8_t> printHigh = day ? in.Byte() : std::nullopt;
    std::optional<std::uint8_t> printLow = printHigh ? in.Byte() : std::nullopt;
    std::optional<std::uint64_t> seed = printLow ? in.Varint() : std::nullopt;
    std::optional<std::uint64_t> count = seed ? in.Varint() : std::nullopt;
    if (!count) return R::Fail("the replay code is malformed");
    if (*rules != static_cast<std::uint64_t>(kRulesVersion))
        return R::Fail("the replay code was played under rules version " +
                       engine::FormatInt(static_cast<long long>(std::min<std::uint64_t>(*rules, 1u << 30))) +
                       "; this Quartet plays version " + engine::FormatInt(kRulesVersion));
    if (*level < 1 || *level > 1'000'000) return R::Fail("the replay code names no level");
    // Day numbers beyond the year 9999 name no calendar day.
    if (*day > 2'932'897) return R::Fail("the replay code names no day");
    // Checked before the count is used: a huge one could wrap the rounding below or ask for far
    // too much memory.
    if (*count > kMaxReplaySwipes)
        return R::Fail("the replay code holds more than " +
                       engine::FormatInt(static_cast<long long>(kMaxReplaySwipes)) + " swipes");
    // Rounded up to whole bytes: 5 swipes need (5 + 3) / 4 = 2.
    if (in.left() != (*count + 3) / 4)
        return R::Fail("the replay code is malformed (its swipes do not fit its count)");
    replay.rulesVersion = static_cast<int>(*rules);
    replay.level = static_cast<int>(*level);
    // Undoes the encoder's shift, so a stored 0 comes back as -1.
    replay.day = static_cast<long long>(*day) - 1;
    replay.levelFingerprint = static_cast<std::uint16_t>((*printHigh << 8) | *printLow);
    replay.seed = *seed;
    replay.swipes.reserve(static_cast<std::size_t>(*count));
    for (std::size_t i = in.at(); i < body; ++i)
        for (int k = 0; k < 4 && replay.swipes.size() < *count; ++k)
            replay.swipes.push_back(static_cast<Swipe>((bytes[i] >> (2 * k)) & 3));
    // With 5 swipes the last byte holds one, so everything above its low two bits must be 0.
    // Otherwise several codes would decode to the same replay.
    if (*count % 4 != 0 && (bytes[body - 1] >> (2 * (*count % 4))) != 0)
        return R::Fail("the replay code is malformed (bits after its last swipe)");
    return replay;
}

// Each list is preceded by its length, so a value cannot pass from one list to the next unnoticed.
// Changing the order or the set of values changes the fingerprints, and those in existing codes
// would no longer agree.
std::uint16_t FingerprintOf(const LevelRules& level) {
    // CRC-32 of the values in a fixed order, folded to 16 bits.
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](long long v) { PutVarint(bytes, static_cast<std::uint64_t>(v)); };
    put(level.boardSize);
    put(static_cast<long long>(level.steps.size()));
    for (const DifficultyStep& step : level.steps) {
        put(step.threshold);
        put(step.difficulty.colorCount);
        put(static_cast<long long>(step.difficulty.shapeTypes.size()));
        for (int t : step.difficulty.shapeTypes) put(t);
        put(static_cast<long long>(step.difficulty.shapePercents.size()));
        for (int p : step.difficulty.shapePercents) put(p);
    }
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    // The upper half is XORed into the lower, so all 32 bits count: 0x12345678 gives 0x1234 ^
    // 0x5678 = 0x444C.
    return static_cast<std::uint16_t>((crc >> 16) ^ (crc & 0xffff));
}

}  // namespace quartet::rules
