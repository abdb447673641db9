// Text form of stored preferences for string-only stores.
#include "platform/PrefValueText.h"

#include <charconv>
#include <cstdint>

namespace engine {

std::string EncodePrefValue(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return "i:" + std::to_string(*number);
    return "s:" + std::get<std::string>(value);
}

std::optional<PrefValue> DecodePrefValue(std::string_view text, std::string& problem) {
    if (text.size() < 2 || text[1] != ':' || (text[0] != 'i' && text[0] != 's')) {
        problem = "does not start with \"i:\" or \"s:\"";
        return std::nullopt;
    }
    std::string_view body = text.substr(2);
    if (text[0] == 's') return PrefValue(std::string(body));
    std::int64_t number = 0;
    // from_chars takes no '+', no spaces and no locale, which is what a value we wrote looks like.
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), number);
    if (body.empty() || error != std::errc() || end != body.data() + body.size()) {
        problem = "\"" + std::string(body.substr(0, 40)) + "\" is not a whole number in range";
        return std::nullopt;
    }
    return PrefValue(number);
}

}  // namespace engine
