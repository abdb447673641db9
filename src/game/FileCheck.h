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

// The text as a JSON object, or nothing with the reason added to `errors`: a syntax error is
// "not valid JSON: " and the reader's own message without its "[json.exception...] " tag.
inline std::optional<nlohmann::json> ReadJsonObject(const std::string& text,
                                                    std::vector<std::string>& errors) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers too large for a double both land here.
        std::string_view what = e.what();
        std::size_t cut = what.find("] ");
        if (cut != std::string_view::npos) what.remove_prefix(cut + 2);
        errors.push_back("not valid JSON: " + std::string(what));
        return std::nullopt;
    }
    if (!root.is_object()) {
        errors.push_back("the top level is not a JSON object");
        return std::nullopt;
    }
    return root;
}

}  // namespace quartet
