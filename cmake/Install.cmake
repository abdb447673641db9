# Installing Quartet like a desktop game (make install, make deb): the program in bin/ (games/ in the
# Debian package), the assets in share/quartet/, the icon in the hicolor theme, a menu entry, AppStream metadata, the manual page
# and, for the Debian package, the copyright and changelog. The program finds its assets from its
# own folder (QUARTET_INSTALLED_ASSETS), so the package and a moved install both work.

include(GNUInstallDirs)

# The names the desktop knows the game by; the web address also holds the published screenshots.
# The defaults stand on the reserved .example domain until the studio publishes under its own.
set(QUARTET_APP_ID "example.quartet.Quartet" CACHE STRING "AppStream id, desktop file and icon name")
set(QUARTET_HOMEPAGE_URL "https://quartet.example/" CACHE STRING "The game's web page, ending in /")
set(QUARTET_MAINTAINER "The Quartet team <team@quartet.example>" CACHE STRING "Debian package maintainer")
# The date of this version's release, shown in the metadata, the manual page and the changelog.
set(QUARTET_RELEASE_DATE "2026-12-23")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QUARTET_GZIP gzip REQUIRED)

# Debian keeps games in /usr/games (lintian refuses a games package with a program in /usr/bin),
# while a make install puts the program in bin/ like any other; both lie one level under the prefix.
set(quartet_debian_bindir games)
file(RELATIVE_PATH quartet_installed_assets ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quartet)
file(RELATIVE_PATH quartet_debian_assets ${CMAKE_INSTALL_PREFIX}/${quartet_debian_bindir}
    ${CMAKE_INSTALL_FULL_DATADIR}/quartet)
if(NOT quartet_installed_assets STREQUAL quartet_debian_assets)
    message(FATAL_ERROR "CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR}) must lie one level under the prefix, "
        "like ${quartet_debian_bindir}/, so both find the assets at ${quartet_debian_assets}")
endif()
target_compile_definitions(quartet_platform PRIVATE QUARTET_INSTALLED_ASSETS="${quartet_installed_assets}")

set(quartet_packaging_dir ${CMAKE_BINARY_DIR}/packaging)
set(CPACK_PACKAGE_CONTACT ${QUARTET_MAINTAINER})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${QUARTET_RELEASE_DATE}
    OUTPUT_VARIABLE QUARTET_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(packaging/quartet.desktop.in ${quartet_packaging_dir}/${QUARTET_APP_ID}.desktop @ONLY)
configure_file(packaging/quartet.metainfo.xml.in ${quartet_packaging_dir}/${QUARTET_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/quartet.6.in ${quartet_packaging_dir}/quartet.6 @ONLY)
configure_file(packaging/changelog.in ${quartet_packaging_dir}/changelog @ONLY)

# Debian wants manual pages and changelogs compressed, without a time stamp (-n) so builds repeat.
set(quartet_compressed)
foreach(file quartet.6 changelog)
    add_custom_command(OUTPUT ${quartet_packaging_dir}/${file}.gz
        COMMAND ${QUARTET_GZIP} -9nkf ${quartet_packaging_dir}/${file}
        DEPENDS ${quartet_packaging_dir}/${file} VERBATIM)
    list(APPEND quartet_compressed ${quartet_packaging_dir}/${file}.gz)
endforeach()

set(quartet_icon_dir ${quartet_packaging_dir}/icons)
set(quartet_icon_sizes 16 22 24 32 48 64 128 256 512)
set(quartet_icons ${quartet_icon_dir}/hicolor/scalable/apps/${QUARTET_APP_ID}.svg)
foreach(size ${quartet_icon_sizes})
    list(APPEND quartet_icons ${quartet_icon_dir}/hicolor/${size}x${size}/apps/${QUARTET_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${quartet_icons}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/draw-icons --desktop ${quartet_icon_dir}
        ${QUARTET_APP_ID} ${CMAKE_SOURCE_DIR}/assets/GameConfig.json
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/draw-icons ${CMAKE_SOURCE_DIR}/assets/GameConfig.json VERBATIM)
add_custom_target(quartet_install_files ALL DEPENDS ${quartet_compressed} ${quartet_icons})

# Components: make install takes "program", "font" and "game"; the package takes "game" with the
# program in games/ ("debian-program") and the font from fonts-comfortaa instead of a copy.
install(TARGETS quartet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(TARGETS quartet RUNTIME DESTINATION ${quartet_debian_bindir} COMPONENT debian-program EXCLUDE_FROM_ALL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quartet COMPONENT game
    PATTERN fonts EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/quartet COMPONENT font)
install(DIRECTORY ${quartet_icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${quartet_packaging_dir}/${QUARTET_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT game)
install(FILES ${quartet_packaging_dir}/${QUARTET_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT game)
install(FILES ${quartet_packaging_dir}/quartet.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${quartet_packaging_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quartet COMPONENT game)

# The folders that are the game's own, relative to the prefix: make uninstall (scripts/installed-files)
# removes those of them the install made, once empty; shared ones such as the icon theme's stay.
file(WRITE ${CMAKE_BINARY_DIR}/own-folders.txt "${CMAKE_INSTALL_DATADIR}/quartet\n${CMAKE_INSTALL_DATAROOTDIR}/doc/quartet\n")

# make deb: one package, its dependencies computed from the program's shared libraries, no
# maintainer scripts (the icon cache and menu are refreshed by dpkg triggers of their own packages).
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game debian-program)
# SDL_mixer and SDL_image are loaded by name at run time, where shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-image-2.0-0 (>= 2.0.0)")
set(CPACK_PACKAGE_NAME quartet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of sliding jelly")
set(CPACK_PACKAGE_DESCRIPTION "Every occupied cell of the square board holds a group of four jelly pieces
in up to four colours. Swipe left, up, right or down and every group slides as
far as it can, then a new group appears. Pieces of one colour that touch across
a cell border blast, the survivors grow into the freed quarters, and chains of
blasts raise the combo.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUARTET_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package holds what the build made; packaging (and its test) does not rebuild every target.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

# The checks of the install and the package run on the plain build (the sanitized program has no
# place in a package).
if(NOT QUARTET_SANITIZE)
    add_test(NAME InstallTest COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install-test.sh ${CMAKE_BINARY_DIR}
        ${PROJECT_VERSION} ${QUARTET_APP_ID})
    add_test(NAME DebPackageTest COMMAND bash ${CMAKE_SOURCE_DIR}/tests/deb-test.sh ${CMAKE_BINARY_DIR}
        ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/packaging/lintian-accepted)
    add_test(NAME ManPageTest COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/man-page-test.py
        $<TARGET_FILE:quartet> ${quartet_packaging_dir}/quartet.6)
    set_tests_properties(InstallTest DebPackageTest ManPageTest PROPERTIES LABELS packaging)
endif()
