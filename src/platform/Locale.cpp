// Puts the whole process on the classic "C" locale so no number is ever formatted differently, and
// the floating-point conversions. The browser build's C++ library (libc++ 13) has no floating-point
// to_chars/from_chars; there the same results come from strtod (the locale is always "C" in the
// browser) and fmt's shortest round-trip form.
#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>

#include "platform/Format.h"

namespace engine {

namespace portable {

std::optional<double> ParseDouble(std::string_view text) {
    // strtod also takes leading spaces, a '+' and hexadecimal, which from_chars refuses.
    std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' ||
        std::isspace(static_cast<unsigned char>(digits.front())) || digits.substr(0, 2) == "0x" ||
        digits.substr(0, 2) == "0X")
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

namespace {

// A finite double's shortest round-trip digits (no leading or trailing zeros, at least one) and
// the power of ten of the first one, from fmt's shortest form.
struct ShortestDigits {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

ShortestDigits Shortest(double value) {
    const std::string text = fmt::format("{}", value);
    ShortestDigits out;
    std::size_t i = 0;
    if (text[i] == '-') {
        out.negative = true;
        ++i;
    }
    long pointAfter = -1;  // digits before the decimal point
    long written = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            pointAfter = written;
            continue;
        }
        out.digits += text[i];
        ++written;
    }
    if (pointAfter < 0) pointAfter = written;
    long exponent = i < text.size() ? std::atol(text.c_str() + i + 1) : 0;
    const std::size_t first = out.digits.find_first_not_of('0');
    if (first == std::string::npos) return {out.negative, "0", 0};
    out.digits.erase(0, first);
    out.exponent = pointAfter - 1 - static_cast<long>(first) + exponent;
    out.digits.erase(out.digits.find_last_not_of('0') + 1);
    return out;
}

std::string FixedFrom(const ShortestDigits& d) {
    const long size = static_cast<long>(d.digits.size());
    const long point = d.exponent + 1;  // digits before the decimal point
    std::string out;
    if (d.digits == "0")
        out = "0";
    else if (point <= 0)
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + d.digits;
    else if (point >= size)
        out = d.digits + std::string(static_cast<std::size_t>(point - size), '0');
    else
        out = d.digits.substr(0, static_cast<std::size_t>(point)) + "." +
              d.digits.substr(static_cast<std::size_t>(point));
    return (d.negative ? "-" : "") + out;
}

std::string ScientificFrom(const ShortestDigits& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const long e = d.exponent;
    out += e < 0 ? "e-" : "e+";
    const std::string power = std::to_string(e < 0 ? -e : e);
    return out + (power.size() < 2 ? "0" : "") + power;
}

// Every double from 2^53 up is a whole number, which fixed notation writes out exactly.
constexpr double kAllWhole = 9007199254740992.0;

}  // namespace

// Like to_chars: the shorter of fixed and scientific, fixed on a tie.
std::string FormatDouble(double value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const ShortestDigits d = Shortest(value);
    std::string fixed = std::fabs(value) >= kAllWhole ? fmt::format("{:.0f}", value) : FixedFrom(d);
    std::string scientific = ScientificFrom(d);
    return scientific.size() < fixed.size() ? scientific : fixed;
}

std::string FormatDoubleFixed(double value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    if (std::fabs(value) >= kAllWhole) return fmt::format("{:.0f}", value);
    return FixedFrom(Shortest(value));
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    if (text.empty()) return std::nullopt;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatDouble(double value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatDoubleFixed(double value) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

#else

std::optional<double> ParseDouble(std::string_view text) { return portable::ParseDouble(text); }
std::string FormatDouble(double value) { return portable::FormatDouble(value); }
std::string FormatDoubleFixed(double value) { return portable::FormatDoubleFixed(value); }

#endif

void UseClassicLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace engine
