# pellucor_delay_load(<target> <dll> <function>...)
#
# Links <target> (Windows, MinGW) to the system's <dll>.dll so that the DLL
# is loaded at the first call to one of <function>s rather than when the
# program starts: a delay-import library made by dlltool from the list of the
# functions used, which must name every function of <dll> that the program
# calls.
function(pellucor_delay_load target dll)
    set(base ${CMAKE_BINARY_DIR}/delay-load/${dll})
    list(JOIN ARGN "\n" exports)
    file(CONFIGURE OUTPUT ${base}.def CONTENT "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
    add_custom_command(OUTPUT ${base}-delay.a
        COMMAND ${CMAKE_DLLTOOL} --input-def ${base}.def --output-delaylib ${base}-delay.a
        DEPENDS ${base}.def
        VERBATIM)
    add_custom_target(${target}_${dll}_delay DEPENDS ${base}-delay.a)
    add_dependencies(${target} ${target}_${dll}_delay)
    target_link_libraries(${target} PRIVATE ${base}-delay.a)
endfunction()
