// One stored preference as a single text, for stores that hold only strings (the browser's
// localStorage): "i:<integer>" or "s:<text>". Decoding is strict, so a value edited or damaged
// outside the game is reported and skipped instead of being read as something else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PrefStore.h"

namespace engine {

std::string EncodePrefValue(const PrefValue& value);

// nullopt, with what is wrong in `problem`, when the text is not a stored value.
std::optional<PrefValue> DecodePrefValue(std::string_view text, std::string& problem);

}  // namespace engine
