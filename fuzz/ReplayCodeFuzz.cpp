// Fuzzes the replay-code reader: any text is either refused in one line or is exactly the code the
// writer makes of what was read, so no two texts read as the same game and nothing is half-read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/rules/ReplayCode.h"

using quartet::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string code(reinterpret_cast<const char*>(data), size);
    engine::Result<quartet::rules::Replay> replay = quartet::rules::DecodeReplay(code);
    if (!replay) {
        Check(quartet::fuzz::OneLine(replay.error()), "a refusal is not one line: " + replay.error());
        return 0;
    }
    Check(quartet::rules::EncodeReplay(*replay) == code, "a code read back writes another text: " + code);
    Check(replay->swipes.size() <= quartet::rules::kMaxReplaySwipes, "more swipes than a code may hold");
    return 0;
}
