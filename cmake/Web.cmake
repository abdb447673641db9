# The browser build, configured with emcmake (make web): the same game and engine as the desktop
# program, with the browser's backends from src/platform/web/ and the SDL backend, linked against
# the libraries scripts/build-web-deps puts in build/web-deps. Output: quartet.js, quartet.wasm,
# quartet.data (the assets the first frame needs), sounds/ (fetched later) and the font's licence
# in QUARTET_WEB_OUT.

set(QUARTET_WEB_OUT ${CMAKE_BINARY_DIR}/out CACHE PATH "Where the page's build files go")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# Header-only libraries come from the Debian packages, each through a folder of its own: putting
# /usr/include itself on em++'s path would mix the host's C library headers into the build.
set(quartet_web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${quartet_web_headers})
foreach(dir nlohmann fmt boost)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/install-deps")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${quartet_web_headers}/${dir} SYMBOLIC)
endforeach()

# Every byte is downloaded before the first frame: the page is built for size.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
# Exceptions are caught (level and config files report parse errors), so they must be enabled.
set(quartet_web_flags -fwasm-exceptions -flto)
add_compile_options(${quartet_web_flags} -Wno-deprecated-experimental-coroutine)
add_link_options(${quartet_web_flags})

set(QUARTET_ROOT ${CMAKE_SOURCE_DIR})
include(${CMAKE_SOURCE_DIR}/cmake/Layers.cmake)
# No SQLite in the page (localStorage keeps the preferences), and no headless runner.
set(quartet_web_platform ${quartet_platform_sources})
list(FILTER quartet_web_platform EXCLUDE REGEX "/(SqlitePrefBackend|HeadlessRunner)\\.cpp$")
# Screenshots to PNG files are a desktop tool (and SDL_image is not in the page); the page reaches
# the studio's server through the browser's fetch, not the window's thread of requests.
set(quartet_web_sdl ${quartet_sdl_sources})
list(FILTER quartet_web_sdl EXCLUDE REGEX "/sdl/(Snapshot|ThreadedHttpClient)\\.cpp$")
set(quartet_web_game ${quartet_look_sources} ${quartet_state_sources} ${quartet_game_sources}
    ${quartet_tools_sources} ${quartet_ui_sources} ${quartet_app_root_sources})

configure_file(${CMAKE_SOURCE_DIR}/cmake/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)

add_executable(quartet_web ${CMAKE_SOURCE_DIR}/src/main_web.cpp
    ${quartet_web_platform} ${quartet_web_sources} ${quartet_web_sdl} ${quartet_web_game})
set_target_properties(quartet_web PROPERTIES OUTPUT_NAME quartet SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${QUARTET_WEB_OUT})
# SDL2's own headers must be found before the SDL 1.2 headers emcc adds by itself.
target_compile_options(quartet_web BEFORE PRIVATE -I${CMAKE_PREFIX_PATH}/include/SDL2
    -I${CMAKE_SOURCE_DIR}/src/platform/web/compat)
target_include_directories(quartet_web PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_include_directories(quartet_web SYSTEM PRIVATE ${quartet_web_headers})
target_compile_definitions(quartet_web PRIVATE FMT_HEADER_ONLY QUARTET_SOURCE_ASSETS="/assets")
target_link_libraries(quartet_web PRIVATE SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
# SDL_mixer resumes the audio context and calls back through these JavaScript library functions;
# from a file, because their '$' does not survive the build tool's quoting.
set(quartet_web_library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${quartet_web_library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The page's assets, smaller than the desktop's: OGG sounds and the font cut down to the glyphs
# the game's texts use (scripts/stage-web-assets, which also stops the build when the font lacks one).
set(quartet_page_assets ${CMAKE_BINARY_DIR}/page-assets)
set(quartet_page_assets_stamp ${CMAKE_BINARY_DIR}/page-assets.stamp)
file(GLOB_RECURSE quartet_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
file(GLOB_RECURSE quartet_web_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${quartet_page_assets_stamp}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/stage-web-assets ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src
        ${quartet_page_assets}
    COMMAND ${CMAKE_COMMAND} -E touch ${quartet_page_assets_stamp}
    DEPENDS ${quartet_web_assets} ${quartet_web_texts} ${CMAKE_SOURCE_DIR}/scripts/stage-web-assets
    COMMENT "Staging the page's assets in ${quartet_page_assets}")
add_custom_target(quartet_page_assets DEPENDS ${quartet_page_assets_stamp})
add_dependencies(quartet_web quartet_page_assets)
target_link_options(quartet_web PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # The page makes the WebGL context while the downloads come in (index.html).
    -sGL_PREINITIALIZED_CONTEXT=1
    # SDL's renderer needs no WebGL extension; enabling every one the browser has takes 10-20 ms.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${quartet_web_library_funcs}
    # The canvas's pixel ratio, at most 2 (PixelRatio.js says why).
    --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/PixelRatio.js
    --preload-file ${quartet_page_assets}@/assets
    # The sounds are not needed before the player's first touch: the page fetches them after the
    # first frame (scripts/assemble-web-page packs them beside the build).
    "--exclude-file=*/sounds"
    # The font's licence goes with the page's files, beside index.html (assemble-web-page).
    "--exclude-file=*/OFL.txt"
    # What scripts/web-size reads to say which library each byte of the module comes from.
    --emit-symbol-map)
add_custom_command(TARGET quartet_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUARTET_WEB_OUT}/sounds
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${quartet_page_assets}/sounds ${QUARTET_WEB_OUT}/sounds
    COMMAND ${CMAKE_COMMAND} -E copy ${quartet_page_assets}/fonts/OFL.txt ${QUARTET_WEB_OUT}/OFL.txt)
# A changed asset repacks the data bundle.
set_property(TARGET quartet_web APPEND PROPERTY LINK_DEPENDS ${quartet_page_assets_stamp}
    ${CMAKE_SOURCE_DIR}/src/platform/web/PixelRatio.js)
