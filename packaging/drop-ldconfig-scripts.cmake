# Run by CPack after it made the .deb (CPACK_POST_BUILD_SCRIPTS).
#
# CPack adds a postinst and a postrm that call ldconfig whenever the package
# holds a shared object under /usr/lib, and offers no setting to leave them
# out. Pellucor's only one is the sound module in lib/pellucor, which the
# program loads by its full path, so the linker cache has no use for it: the
# package is rebuilt without the two scripts. Any other script, or one that
# does more than call ldconfig, stops the build.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    # With the modes as packed, whatever the user's umask.
    execute_process(COMMAND sh -c "umask 022 && exec dpkg-deb -R \"$1\" \"$2\"" sh ${deb} ${tree}
        COMMAND_ERROR_IS_FATAL ANY)
    foreach(script IN ITEMS postinst postrm)
        set(path ${tree}/DEBIAN/${script})
        if(NOT EXISTS ${path})
            continue()
        endif()
        file(STRINGS ${path} lines)
        list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|\tldconfig|fi|)$")
        if(lines)
            message(FATAL_ERROR "${script} does more than call ldconfig: ${lines}")
        endif()
        file(REMOVE ${path})
    endforeach()
    foreach(script IN ITEMS preinst prerm config triggers)
        if(EXISTS ${tree}/DEBIAN/${script})
            message(FATAL_ERROR "unexpected maintainer script ${script}")
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
