// Number formatting and parsing in the classic "C" conventions (decimal point, no grouping),
// whatever the process locale is.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

inline std::string FormatInt(long long value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Whole-string decimal integer (optional leading '-'); nullopt for anything else or overflow.
inline std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whole-string unsigned decimal integer (no sign); nullopt for anything else or overflow.
inline std::optional<std::uint64_t> ParseUint64(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '-') return std::nullopt;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whole-string decimal number as std::from_chars reads it; nullopt for anything else or overflow.
std::optional<double> ParseDouble(std::string_view text);

// Shortest round-trip form of a double, e.g. "0.5", "12".
std::string FormatDouble(double value);

// Shortest round-trip form of a finite double in fixed notation, never with an exponent, e.g.
// "0.00001", "1250".
std::string FormatDoubleFixed(double value);

// The same conversions without floating-point to_chars/from_chars, for C++ libraries that lack
// them (the browser build's libc++ 13). Built everywhere so tests hold them to the standard ones.
namespace portable {
std::optional<double> ParseDouble(std::string_view text);
std::string FormatDouble(double value);
std::string FormatDoubleFixed(double value);
}  // namespace portable

// Switches the C and C++ global locales to "C" so that nothing else can format differently.
void UseClassicLocale();

}  // namespace engine
