# CLI11, the command-line parser (Debian's libcli11-dev, header-only), as the
# target CLI11::CLI11. A cross build cannot search the system's headers, so it
# gets a folder that holds only CLI11's.
if(TARGET CLI11::CLI11)
    return()
endif()
if(NOT CMAKE_CROSSCOMPILING)
    find_package(CLI11 CONFIG REQUIRED)
    return()
endif()

set(PELLUCOR_CLI11_INCLUDE_DIR /usr/include/CLI
    CACHE PATH "CLI11's headers, for the target of a cross build")
if(NOT EXISTS ${PELLUCOR_CLI11_INCLUDE_DIR}/CLI.hpp)
    message(FATAL_ERROR "No CLI11 in ${PELLUCOR_CLI11_INCLUDE_DIR} "
        "(install Debian's libcli11-dev, or set PELLUCOR_CLI11_INCLUDE_DIR)")
endif()
set(cli11_root ${CMAKE_BINARY_DIR}/cli11-include)
file(MAKE_DIRECTORY ${cli11_root})
file(CREATE_LINK ${PELLUCOR_CLI11_INCLUDE_DIR} ${cli11_root}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_root})
