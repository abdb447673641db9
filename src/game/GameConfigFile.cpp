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
using ConfigResult = engine::Result<GameConfigData>;

std::string Index(std::string_view key, std::size_t i) {
    return std::string(key) + "[" + engine::FormatInt(static_cast<long long>(i)) + "]";
}

ConfigResult Fail(std::string reason) { return ConfigResult::Fail(std::move(reason)); }

}  // namespace

engine::Result<GameConfigData> ParseGameConfig(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        std::string_view what = e.what();
        std::size_t cut = what.find("] ");
        if (cut != std::string_view::npos) what.remove_prefix(cut + 2);
        return Fail("not valid JSON: " + std::string(what));
    }
    if (!root.is_object()) return Fail("the top level is not a JSON object");

    GameConfigData data;

    if (!root.contains("colors")) return Fail("colors is missing");
    const Json& colors = root["colors"];
    if (!colors.is_array()) return Fail("colors is not an array");
    if (colors.size() != kConfigColorCount)
        return Fail("colors has " + engine::FormatInt(static_cast<long long>(colors.size())) +
                    " entries, not 10");
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Json& c = colors[i];
        if (!c.is_array() || c.size() != 4)
            return Fail(Index("colors", i) + " is not an array of 4 numbers [r, g, b, a]");
        float channel[4];
        for (std::size_t k = 0; k < 4; ++k) {
            if (!c[k].is_number()) return Fail(Index(Index("colors", i), k) + " is not a number");
            double v = c[k].get<double>();
            if (!(v >= 0.0 && v <= 1.0))
                return Fail(Index(Index("colors", i), k) + " is " + engine::FormatDouble(v) + ", not 0 to 1");
            channel[k] = static_cast<float>(v);
        }
        data.colors.push_back({channel[0], channel[1], channel[2], channel[3]});
    }

    if (!root.contains("symbols")) return Fail("symbols is missing");
    const Json& symbols = root["symbols"];
    if (!symbols.is_array()) return Fail("symbols is not an array");
    if (symbols.size() != kConfigSymbolCount)
        return Fail("symbols has " + engine::FormatInt(static_cast<long long>(symbols.size())) +
                    " entries, not 9");
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (!symbols[i].is_string() || symbols[i].get<std::string>().empty())
            return Fail(Index("symbols", i) + " is not a symbol name");
        std::string name = symbols[i].get<std::string>();
        // Two colors with one symbol would defeat the point of showing symbols.
        if (std::find(data.symbols.begin(), data.symbols.end(), name) != data.symbols.end())
            return Fail(Index("symbols", i) + " repeats \"" + name + "\"");
        data.symbols.push_back(std::move(name));
    }

    if (!root.contains("moveAnimationSpeed")) return Fail("moveAnimationSpeed is missing");
    const Json& speed = root["moveAnimationSpeed"];
    if (!speed.is_number()) return Fail("moveAnimationSpeed is not a number");
    double s = speed.get<double>();
    if (!(s > 0.0)) return Fail("moveAnimationSpeed is " + engine::FormatDouble(s) + ", not above 0");
    if (!std::isfinite(static_cast<float>(s)))
        return Fail("moveAnimationSpeed is " + engine::FormatDouble(s) + ", too large");
    data.moveAnimationSpeed = static_cast<float>(s);
    return data;
}

}  // namespace quartet
