// What checking one of the game's data files found: the parsed value when nothing is wrong, and
// every problem as one line naming the key (the caller adds the file name). The game shows the
// first error; `quartet validate` prints them all.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quartet {

template <class T>
struct FileCheck {
    std::optional<T> value;             // set exactly when errors is empty
    std::vector<std::string> errors;    // the file cannot be used
    std::vector<std::string> warnings;  // usable, but something in it can never take effect
};

// A JSON syntax error as one line: "not valid JSON: " and the reader's own message without its
// "[json.exception.parse_error.101] " tag.
inline std::string JsonSyntaxProblem(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    std::size_t cut = what.find("] ");
    if (cut != std::string_view::npos) what.remove_prefix(cut + 2);
    return "not valid JSON: " + std::string(what);
}

}  // namespace quartet
