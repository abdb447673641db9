// Diagnostics: where the game's and the engine's one-line messages go (a file that cannot be
// read, a stored value put right, a device that is missing), each naming what it is about. The
// window writes them to stderr, the browser to its console; tests and headless runs keep them
// (RecordingDiagnostics) so they can be read back. A line has no newline of its own.
#pragma once

#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    virtual void Report(const std::string& line) = 0;
};

class StderrDiagnostics : public Diagnostics {
public:
    void Report(const std::string& line) override;
};

// Keeps every line; with `echo`, writes each to stderr as well (for headless runs people watch).
class RecordingDiagnostics : public Diagnostics {
public:
    explicit RecordingDiagnostics(bool echo = false) : echo_(echo) {}
    void Report(const std::string& line) override;
    // Whether some line holds `part`.
    bool Mentions(std::string_view part) const;
    // How many lines hold `part`.
    int CountOf(std::string_view part) const;
    std::vector<std::string> lines;

private:
    bool echo_;
};

// The calling thread's diagnostics: the one a DiagnosticsScope names, else the current app's,
// else stderr.
Diagnostics& CurrentDiagnostics();
// The diagnostics a DiagnosticsScope names on this thread, or nullptr.
Diagnostics* ScopedDiagnostics();
// Reports one line to CurrentDiagnostics().
void Report(const std::string& line);

// Builds one line with << (in the classic "C" locale) and reports it when the statement ends:
//     engine::ReportLine() << "quartet: " << path << ": cannot be read";
class ReportLine {
public:
    ReportLine() { out_.imbue(std::locale::classic()); }
    ~ReportLine() { Report(out_.str()); }
    ReportLine(const ReportLine&) = delete;
    ReportLine& operator=(const ReportLine&) = delete;
    template <class T>
    ReportLine& operator<<(const T& value) {
        out_ << value;
        return *this;
    }

private:
    std::ostringstream out_;
};

// Names the thread's diagnostics for as long as it lives, ahead of the app's: for work done
// before an app exists (opening the store, the audio device), and for tests that read them.
class DiagnosticsScope {
public:
    explicit DiagnosticsScope(Diagnostics& diagnostics);
    ~DiagnosticsScope();
    DiagnosticsScope(const DiagnosticsScope&) = delete;
    DiagnosticsScope& operator=(const DiagnosticsScope&) = delete;

private:
    Diagnostics* previous_;
};

}  // namespace engine
