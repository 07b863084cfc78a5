# Warnings as errors for the project's own targets; third-party headers come
# in as system headers and stay out of it.
function(pellucor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
