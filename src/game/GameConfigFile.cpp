// Parsing of the configuration file into GameConfigData, all or nothing.
#include "game/GameConfigFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/Format.h"

namespace quartet {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Calls nest to name an inner entry: Index(Index("colors", 2), 3) gives "colors[2][3]".
std::string Index(std::string_view key, std::size_t i) {
    return std::string(key) + "[" + engine::FormatInt(static_cast<long long>(i)) + "]";
}

std::string Count(std::size_t n) { return engine::FormatInt(static_cast<long long>(n)); }

// The array under `key`, or nothing with its problem told.
const Json* ArrayOf(const Json& root, const char* key, std::size_t size, Lines& errors) {
    // Must come before root[key]: on a const Json, operator[] with an absent key is undefined
    // behavior.
    if (!root.contains(key)) {
        errors.push_back(std::string(key) + " is missing");
        return nullptr;
    }
    const Json& list = root[key];
    if (!list.is_array()) {
        errors.push_back(std::string(key) + " is not an array");
        return nullptr;
    }
    // A wrong length is reported, yet the list is still returned, so the caller checks the entries
    // it has and one run tells all their problems.
    if (list.size() != size)
        errors.push_back(std::string(key) + " has " + Count(list.size()) + " entries, not " + Count(size));
    return &list;
}

void ReadColors(const Json& root, GameConfigData& data, Lines& errors) {
    const Json* colors = ArrayOf(root, "colors", kConfigColorCount, errors);
    if (!colors) return;
    for (std::size_t i = 0; i < colors->size(); ++i) {
        const Json& c = (*colors)[i];
        // The size test guards c[k] below. A skipped entry shifts the later ones in data.colors,
        // which does no harm: the recorded error keeps CheckGameConfig from handing the data out.
        if (!c.is_array() || c.size() != 4) {
            errors.push_back(Index("colors", i) + " is not an array of 4 numbers [r, g, b, a]");
            continue;
        }
        float channel[4] = {};
        for (std::size_t k = 0; k < 4; ++k) {
            if (!c[k].is_number()) {
                errors.push_back(Index(Index("colors", i), k) + " is not a number");
                continue;
            }
            double v = c[k].get<double>();
            // Both ends are allowed. The negated form also catches NaN, for which every comparison
            // is false.
            if (!(v >= 0.0 && v <= 1.0))
                errors.push_back(Index(Index("colors", i), k) + " is " + engine::FormatDouble(v) +
                                 ", not 0 to 1");
            channel[k] = static_cast<float>(v);
        }
        data.colors.push_back({channel[0], channel[1], channel[2], channel[3]});
    }
}

void ReadSymbols(const Json& root, GameConfigData& data, Lines& errors) {
    const Json* symbols = ArrayOf(root, "symbols", kConfigSymbolCount, errors);
    if (!symbols) return;
    for (std::size_t i = 0; i < symbols->size(); ++i) {
        const Json& symbol = (*symbols)[i];
        // The type test must stay first, since get<std::string>() throws on a value that is not a
        // string.
        if (!symbol.is_string() || symbol.get<std::string>().empty()) {
            errors.push_back(Index("symbols", i) + " is not a symbol name");
            continue;
        }
        std::string name = symbol.get<std::string>();
        // Two colors with one symbol would defeat the point of showing symbols.
        if (std::find(data.symbols.begin(), data.symbols.end(), name) != data.symbols.end())
            errors.push_back(Index("symbols", i) + " repeats \"" + name + "\"");
        // A repeated name is stored as well; the error already bars the data. A name used three
        // times is reported twice, at its second and third places.
        data.symbols.push_back(std::move(name));
    }
}

void ReadSpeed(const Json& root, GameConfigData& data, Lines& errors) {
    if (!root.contains("moveAnimationSpeed")) {
        errors.push_back("moveAnimationSpeed is missing");
        return;
    }
    const Json& speed = root["moveAnimationSpeed"];
    if (!speed.is_number()) {
        errors.push_back("moveAnimationSpeed is not a number");
        return;
    }
    double s = speed.get<double>();
    // Negated so that NaN is refused along with zero and negative speeds.
    if (!(s > 0.0))
        errors.push_back("moveAnimationSpeed is " + engine::FormatDouble(s) + ", not above 0");
    else if (!std::isfinite(static_cast<float>(s)))
        errors.push_back("moveAnimationSpeed is " + engine::FormatDouble(s) + ", too large");
    // Stored even after an error, as the caller then drops the whole data.
    data.moveAnimationSpeed = static_cast<float>(s);
}

}  // namespace

FileCheck<GameConfigData> CheckGameConfig(const std::string& text) {
    FileCheck<GameConfigData> check;
    std::optional<Json> root = ReadJsonObject(text, check.errors);
    // Without a root object there are no keys to look up, so the value stays unset.
    if (!root) return check;
    GameConfigData data;
    // All three readers run whatever the earlier ones found. Their order is the order of the error
    // lines, and so decides which problem ParseGameConfig reports.
    ReadColors(*root, data, check.errors);
    ReadSymbols(*root, data, check.errors);
    ReadSpeed(*root, data, check.errors);
    // The only place the value is set; the readers may leave partial data behind because of this
    // test.
    if (check.errors.empty()) check.value = std::move(data);
    return check;
}

engine::Result<GameConfigData> ParseGameConfig(const std::string& text) {
    FileCheck<GameConfigData> check = CheckGameConfig(text);
    // front() needs at least one error whenever the value is unset, so any new early return in
    // CheckGameConfig has to add a line first.
    if (!check.value) return engine::Result<GameConfigData>::Fail(check.errors.front());
    return std::move(*check.value);
}

}  // namespace quartet
