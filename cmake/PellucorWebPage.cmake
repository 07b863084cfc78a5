# The web page, pellucor.html: the quiz core and the screen compiled to
# WebAssembly by Emscripten's emcc, in a build of their own under web/, for
# the desktop program to carry beside it (`pellucor --web-page`).
#
# Sets PELLUCOR_WEB_PAGE to the page's path and makes the target web_page,
# or, without emcc, says how to get it and sets neither.
find_program(PELLUCOR_EMCC emcc)
if(NOT PELLUCOR_EMCC)
    message(STATUS "The web page is not built: Emscripten's emcc was not found. "
        "Install it (Debian: apt-get install emscripten, or run tools/web.sh), "
        "or configure with -DPELLUCOR_WEB=OFF to leave the page out.")
    return()
endif()

# emcc runs on node, which must find the JavaScript modules Debian's
# emscripten package depends on; a node of another origin does not look in
# /usr/share/nodejs by itself.
file(REAL_PATH ${PELLUCOR_EMCC} emcc_path)
cmake_path(GET emcc_path PARENT_PATH emscripten_root)
set(node_path /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH})
    string(APPEND node_path ":$ENV{NODE_PATH}")
endif()
set(emscripten_environment ${CMAKE_COMMAND} -E env NODE_PATH=${node_path})

include(ExternalProject)
set(web_build ${CMAKE_BINARY_DIR}/web)
set(PELLUCOR_WEB_PAGE ${web_build}/web/pellucor.html)
ExternalProject_Add(web_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${web_build}
    CONFIGURE_COMMAND ${emscripten_environment} ${CMAKE_COMMAND}
        -S ${PROJECT_SOURCE_DIR} -B ${web_build} -G ${CMAKE_GENERATOR}
        -DCMAKE_TOOLCHAIN_FILE=${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake
        -DCMAKE_BUILD_TYPE=MinSizeRel
        -DPELLUCOR_WERROR=${PELLUCOR_WERROR}
    BUILD_COMMAND ${emscripten_environment} ${CMAKE_COMMAND} --build ${web_build}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${PELLUCOR_WEB_PAGE}
    USES_TERMINAL_BUILD ON)
