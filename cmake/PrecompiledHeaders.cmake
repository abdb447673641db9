# The headers that most of the project's files include and that take the compiler longest to read:
# the standard library's containers, strings and streams, and nlohmann-json (GoogleTest too for the
# tests). quartet_precompiled_headers(target [TESTS]) has a target read them once instead of once
# per file, when QUARTET_PRECOMPILED_HEADERS is on: by default only in the sanitizer build, the slow
# half of `make test`. The plain build compiles every file on its own includes, so a file that
# forgets one still fails there. No header of the project and none of SDL goes in, so what each
# layer can see stays as cmake/Layers.cmake makes it.
option(QUARTET_PRECOMPILED_HEADERS "Precompile the standard library's, nlohmann-json's and GoogleTest's headers"
    ${QUARTET_SANITIZE})

set(quartet_precompiled_headers <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <random> <set> <sstream> <string> <string_view>
    <unordered_map> <variant> <vector> <nlohmann/json.hpp>)

function(quartet_precompiled_headers target)
    cmake_parse_arguments(arg "TESTS" "" "" ${ARGN})
    if(NOT QUARTET_PRECOMPILED_HEADERS)
        return()
    endif()
    set(headers ${quartet_precompiled_headers})
    if(arg_TESTS)
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
