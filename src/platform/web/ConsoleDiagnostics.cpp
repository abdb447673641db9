// Messages to the browser's console.
#include "platform/web/ConsoleDiagnostics.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

// Straight to console.warn: emscripten_log would bring its own printf and call-stack code into the
// page's script for a line that is already formatted.
// clang-format off
EM_JS(void, quartet_console_warn, (const char* line), { console.warn(UTF8ToString(line)); });
// clang-format on

}  // namespace

void ConsoleDiagnostics::Report(const std::string& line) { quartet_console_warn(line.c_str()); }

}  // namespace engine::web
