# Warnings as errors for the project's own targets; third-party headers come
# in as system headers and stay out of it.
function(pellucor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    # GCC 12 at -O3 warns falsely of overlapping copies inside std::string's
    # operator+ (GCC bug 105651, fixed in 13).
    target_compile_options(${target} PRIVATE
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()
