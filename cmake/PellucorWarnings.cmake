# Warnings for the project's own targets, as errors with PELLUCOR_WERROR;
# third-party headers come in as system headers and stay out of it.
function(pellucor_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8
            $<$<BOOL:${PELLUCOR_WERROR}>:/WX>)
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        $<$<BOOL:${PELLUCOR_WERROR}>:-Werror>)
    # GCC 12 at -O3 warns falsely of overlapping copies inside std::string's
    # operator+ (GCC bug 105651, fixed in 13).
    target_compile_options(${target} PRIVATE
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()
