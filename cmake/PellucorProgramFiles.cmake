# The files that lie beside the program: the sample quiz, in the files that
# quiz/filenames.h names, and the sound cues that sound/cues.h names.
set(PELLUCOR_QUIZ_FILES
    ${PROJECT_SOURCE_DIR}/data/questions.txt
    ${PROJECT_SOURCE_DIR}/data/answers.txt
)
set(PELLUCOR_CUE_FILES
    ${PROJECT_SOURCE_DIR}/data/sounds/LASER.WAV
    ${PROJECT_SOURCE_DIR}/data/sounds/DRUMROLL.WAV
    ${PROJECT_SOURCE_DIR}/data/sounds/CHIMES.WAV
)
set(PELLUCOR_PROGRAM_FILES ${PELLUCOR_QUIZ_FILES} ${PELLUCOR_CUE_FILES})

# Copies those files, the sound module and the web page (when it is built)
# into the current build directory, where `target` is built, so that it runs
# there as it would installed.
function(pellucor_files_beside target)
    set(copies)
    foreach(file IN LISTS PELLUCOR_PROGRAM_FILES)
        cmake_path(GET file FILENAME name)
        set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${copy}
            DEPENDS ${file}
            VERBATIM)
        list(APPEND copies ${copy})
    endforeach()
    # The sound module, which the cue service loads from beside the program.
    if(TARGET canberra_player)
        set(copy ${CMAKE_CURRENT_BINARY_DIR}/${PELLUCOR_SOUND_MODULE})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:canberra_player> ${copy}
            DEPENDS canberra_player
            VERBATIM)
        list(APPEND copies ${copy})
    endif()
    # The web page, which `pellucor --web-page` writes with a quiz of its own.
    if(TARGET web_page)
        set(copy ${CMAKE_CURRENT_BINARY_DIR}/pellucor.html)
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PELLUCOR_WEB_PAGE} ${copy}
            DEPENDS web_page ${PELLUCOR_WEB_PAGE}
            VERBATIM)
        list(APPEND copies ${copy})
    endif()
    add_custom_target(${target}_files ALL DEPENDS ${copies})
    add_dependencies(${target} ${target}_files)
endfunction()
