// A property that must hold for every input: when it does not, the input is a finding, so the
// run stops with the reason and libFuzzer keeps the input as a crash artifact.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quartet::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// Messages for the player or the log are one line each.
inline bool OneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == std::string::npos && text.find('\r') == std::string::npos;
}

}  // namespace quartet::fuzz
