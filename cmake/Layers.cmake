# The layers of Quartet and the sources of each, listed once for the desktop build, the browser
# build (cmake/Web.cmake) and the fuzz build (fuzz/CMakeLists.txt). Dependencies run one way:
#   app -> ui -> game -> state -> platform,   look -> game and platform,   tools -> platform,
#   server -> game (the score server: no scene, no SDL)
# where platform holds the engine, its window backend (platform/sdl) and its browser backend
# (platform/web). Set QUARTET_ROOT to the repository before including this file.
set(quartet_src ${QUARTET_ROOT}/src)
file(GLOB quartet_platform_sources CONFIGURE_DEPENDS ${quartet_src}/platform/*.cpp)
file(GLOB quartet_sdl_sources CONFIGURE_DEPENDS ${quartet_src}/platform/sdl/*.cpp)
file(GLOB quartet_web_sources CONFIGURE_DEPENDS ${quartet_src}/platform/web/*.cpp)
foreach(layer state game tools ui look server app)
    file(GLOB_RECURSE quartet_${layer}_sources CONFIGURE_DEPENDS ${quartet_src}/${layer}/*.cpp)
endforeach()
# The part of the app every program needs: the composition root and the watch of a replay code
# (the browser has no commands).
set(quartet_app_root_sources ${quartet_src}/app/GameScene.cpp ${quartet_src}/app/LevelRulesFile.cpp
    ${quartet_src}/app/ReplayCheck.cpp ${quartet_src}/app/ReplayWatching.cpp)

# Gives a layer's library the include folder that shows its own headers and no others: a folder
# of its own holding a link to the layer's directory (or, with FILES, to each header of it, so
# that the backends below it stay hidden). What the library links privately it sees; what links
# it sees its headers; nothing else does, so a game file that includes a screen or SDL does not
# compile.
function(quartet_layer_headers target dir)
    cmake_parse_arguments(arg "FILES" "" "" ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    if(arg_FILES)
        file(MAKE_DIRECTORY ${root}/${dir})
        file(GLOB headers CONFIGURE_DEPENDS ${quartet_src}/${dir}/*.h)
        foreach(header ${headers})
            get_filename_component(name ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${dir}/${name} SYMBOLIC)
        endforeach()
    else()
        get_filename_component(parent ${root}/${dir} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${quartet_src}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# /usr/include is searched by every compile, so <SDL2/SDL.h> would still reach a layer that does not
# link SDL. Such a layer gets one more include folder, searched before the system's, in which each
# of SDL's headers (`sdl_include_dir`, where SDL.h is) is an #error naming the rule.
function(quartet_layer_without_sdl target sdl_include_dir)
    set(root ${CMAKE_BINARY_DIR}/layers/without-sdl)
    file(GLOB headers ${sdl_include_dir}/*.h)
    foreach(header ${headers})
        get_filename_component(name ${header} NAME)
        file(CONFIGURE OUTPUT ${root}/SDL2/${name} CONTENT
            "#error \"only platform/sdl, platform/web, look and app draw with SDL; this layer includes SDL2/${name}\"\n")
    endforeach()
    target_include_directories(${target} PRIVATE ${root})
endfunction()
