# make uninstall: removes the files a make install wrote, as listed in its manifest, then the
# game's own folders once empty (shared folders such as the icon theme's stay).
#
#   [DESTDIR=STAGE] cmake -DMANIFEST=FILE -P cmake/Uninstall.cmake
# The list holds the paths under the prefix; DESTDIR, as at install time, goes in front of them.
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "uninstall: no list of installed files at '${MANIFEST}'; nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders)
foreach(file IN LISTS installed)
    set(file "$ENV{DESTDIR}${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
    # Every folder between the file and the game's own folder (share/quartet/..., doc/quartet).
    get_filename_component(folder "${file}" DIRECTORY)
    while(folder MATCHES "/quartet(/|$)")
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first, so a folder is empty by the time it is tried.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(IS_DIRECTORY "${folder}" AND NOT left)
        file(REMOVE_RECURSE "${folder}")
    endif()
endforeach()
