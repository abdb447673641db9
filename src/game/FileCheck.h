// What checking one of the game's data files found: the parsed value when nothing is wrong, and
// every problem as one line naming the key (the caller adds the file name). The game shows the
// first error; `quartet validate` prints them all.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quartet {

template <class T>
struct FileCheck {
    std::optional<T> value;             // set exactly when errors is empty
    std::vector<std::string> errors;    // the file cannot be used
    std::vector<std::string> warnings;  // usable, but something in it can never take effect
};

// The text as a JSON object, or nothing with the reason added to `errors`: a syntax error is
// "not valid JSON: " and the reader's own message without its "[json.exception...] " tag. A key
// given twice in one object ("boardSize is given more than once") is a problem too, since only
// its last value would count; the object is still returned so the rest can be checked.
std::optional<nlohmann::json> ReadJsonObject(const std::string& text, std::vector<std::string>& errors);

}  // namespace quartet
