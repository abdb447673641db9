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

inline std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    if (text.empty()) return std::nullopt;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Shortest round-trip form of a double, e.g. "0.5", "12".
inline std::string FormatDouble(double value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Switches the C and C++ global locales to "C" so that nothing else can format differently.
void UseClassicLocale();

}  // namespace engine
