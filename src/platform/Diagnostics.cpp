// The diagnostics sinks and the thread's current one.
#include "platform/Diagnostics.h"

#include <cstdio>

#include "platform/App.h"

namespace engine {
namespace {

// Picks the sink anew for every reported line, starting from a thread-local pointer, so opening or
// closing a scope redirects only later lines of its own thread.
thread_local Diagnostics* scoped = nullptr;

void WriteStderr(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void StderrDiagnostics::Report(const std::string& line) { WriteStderr(line); }

void RecordingDiagnostics::Report(const std::string& line) {
    lines.push_back(line);
    if (echo_) WriteStderr(line);
}

bool RecordingDiagnostics::Mentions(std::string_view part) const { return CountOf(part) > 0; }

int RecordingDiagnostics::CountOf(std::string_view part) const {
    int n = 0;
    // The comparison adds 1 or 0, so a line holding the part twice still counts once; an empty
    // part matches every line.
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
}

Diagnostics& CurrentDiagnostics() {
    if (scoped) return *scoped;
    if (App::HasCurrent()) return App::Current().diagnostics();
    static StderrDiagnostics fallback;
    return fallback;
}

Diagnostics* ScopedDiagnostics() { return scoped; }

void Report(const std::string& line) { CurrentDiagnostics().Report(line); }

DiagnosticsScope::DiagnosticsScope(Diagnostics& diagnostics) : previous_(scoped) { scoped = &diagnostics; }

// Nested scopes must end in reverse order on the thread that opened them, since each puts back the
// pointer it saved.
DiagnosticsScope::~DiagnosticsScope() { scoped = previous_; }

}  // namespace engine
