// Reads a number from a level file the way the game does: truncated toward zero to a 32-bit
// integer. Values that are not numbers, or whose truncation does not fit, give nothing.
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace quartet {

inline std::optional<int> ReadLevelNumber(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double truncated = std::trunc(value.get<double>());
    // Checked before the cast: converting an out-of-range double to int is undefined.
    if (!(truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(truncated);
}

}  // namespace quartet
