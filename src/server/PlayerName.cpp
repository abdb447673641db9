// Player names: decoded as UTF-8 and allowed character by character.
#include "server/PlayerName.h"

#include <cstdint>

namespace quartet::server {

namespace {

// Decodes one UTF-8 character at `at`; false for a malformed or over-long sequence.
bool NextCodePoint(const std::string& text, std::size_t& at, std::uint32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xe  ? 2
                : (lead >> 3) == 0x1e ? 3
                                      : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) return false;
    point = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xc0) != 0x80) return false;
        point = (point << 6) | (next & 0x3f);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (point < kLeast[extra] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    at += static_cast<std::size_t>(extra) + 1;
    return true;
}

// Letters and digits of any script are allowed, as are a space and a few marks; controls, format
// characters (bidirectional overrides, zero-width joiners), markup and quotes are not.
bool Allowed(std::uint32_t point) {
    if (point < 0x80) {
        if ((point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') ||
            (point >= '0' && point <= '9'))
            return true;
        switch (point) {
            case ' ':
            case '-':
            case '_':
            case '.':
            case '!':
            case '?':
            case '#':
            case '+':
            case '*':
            case '(':
            case ')':
                return true;
            default:
                return false;
        }
    }
    if (point < 0xa0) return false;                        // C1 controls
    if (point == 0xad) return false;                       // soft hyphen
    if (point >= 0x2000 && point <= 0x206f) return false;  // spaces, joiners, bidi marks, punctuation
    if (point >= 0xfe00 && point <= 0xfe0f) return false;  // variation selectors
    if (point == 0xfeff || (point >= 0xfff0 && point <= 0xffff)) return false;
    if (point >= 0xe0000) return false;  // tags and private use planes
    return true;
}

}  // namespace

engine::Result<std::string> CheckPlayerName(const std::string& name) {
    auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return engine::Result<std::string>::Fail("the name is empty");
    const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
    int characters = 0;
    for (std::size_t at = 0; at < trimmed.size();) {
        std::uint32_t point = 0;
        if (!NextCodePoint(trimmed, at, point))
            return engine::Result<std::string>::Fail("the name is not UTF-8");
        if (!Allowed(point))
            return engine::Result<std::string>::Fail("the name holds a character that is not allowed");
        if (++characters > kMostNameCharacters)
            return engine::Result<std::string>::Fail("the name is longer than 20 characters");
    }
    return trimmed;
}

}  // namespace quartet::server
