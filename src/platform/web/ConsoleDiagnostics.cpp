// Messages to the browser's console.
#include "platform/web/ConsoleDiagnostics.h"

#include <emscripten/emscripten.h>

namespace engine::web {

void ConsoleDiagnostics::Report(const std::string& line) {
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s", line.c_str());
}

}  // namespace engine::web
