# GoogleTest for the tests: the system's package on a native build; for a
# cross build, compiled for the target from the system's GoogleTest sources
# (Debian's googletest package puts them in /usr/src/googletest).
include(GoogleTest)
if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest REQUIRED)
    return()
endif()

set(PELLUCOR_GOOGLETEST_SOURCE_DIR /usr/src/googletest
    CACHE PATH "GoogleTest sources to build for the target of a cross build")
if(NOT EXISTS ${PELLUCOR_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${PELLUCOR_GOOGLETEST_SOURCE_DIR} "
        "(install Debian's googletest, or set PELLUCOR_GOOGLETEST_SOURCE_DIR)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLUCOR_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
