// Loading the configuration and the static accessors that reach it through the game screen.
#include "game/GameConfig.h"

#include <cmath>
#include <cstdio>

#include "game/GameConfigFile.h"
#include "game/Level.h"
#include "platform/Diagnostics.h"

namespace quartet {
namespace {

// Evenly spaced hues: plain, but every color index stays distinct.
GameConfig BuiltIn() {
    GameConfig config;
    // Holds place 0, so that color k sits at index k.
    config.colors.push_back({0.5f, 0.5f, 0.5f, 1});
    for (int k = 1; k < kConfigColorCount; ++k) {
        // Dividing by the count of real colors keeps h below 6, so the last hue never wraps round
        // to the first red.
        float h = static_cast<float>(k - 1) / static_cast<float>(kConfigColorCount - 1) * 6.0f;
        // A triangle wave, 0 at even h and 1 at odd h, that fades one channel while another stays
        // full. For h = 1.5 it is 0.5, which gives {0.5, 1, 0}.
        float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
        engine::Color c{1, 1, 1, 1};
        if (h < 1)
            c = {1, x, 0, 1};
        else if (h < 2)
            c = {x, 1, 0, 1};
        else if (h < 3)
            c = {0, 1, x, 1};
        else if (h < 4)
            c = {0, x, 1, 1};
        else if (h < 5)
            c = {x, 0, 1, 1};
        else
            c = {1, 0, x, 1};
        config.colors.push_back(c);
        // Symbols have no entry for color 0, so color k finds its own at symbols[k - 1].
        config.symbols.push_back("symbol" + std::to_string(k));
    }
    return config;
}

}  // namespace

GameConfig GameConfig::Load(const engine::Resources& resources) {
    // The path serves only the report lines; the fallback gives them a name even when the lookup
    // finds none.
    std::string path = resources.PathOf("GameConfig").value_or(resources.AssetRoot() + "/GameConfig.json");
    std::optional<std::string> text = resources.LoadText("GameConfig");
    if (!text) {
        engine::ReportLine() << "quartet: " << path << ": cannot be read; using the built-in colors";
        return BuiltIn();
    }
    engine::Result<GameConfigData> data = ParseGameConfig(*text);
    if (!data) {
        engine::ReportLine() << "quartet: " << path << ": " << data.error() << "; using the built-in colors";
        return BuiltIn();
    }
    // Only these three values come from the file; the template names keep their defaults.
    GameConfig config;
    config.colors = std::move(data->colors);
    config.symbols = std::move(data->symbols);
    config.moveAnimationSpeed = data->moveAnimationSpeed;
    return config;
}

// The pointer reaches into `colors`, so it must not outlive a change to that list.
const engine::Color* GameConfig::ColorOf(int colorIndex) const {
    if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) return nullptr;
    return &colors[static_cast<std::size_t>(colorIndex)];
}

}  // namespace quartet
