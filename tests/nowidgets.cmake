# Fails when one of the given programs needs a library it must not: by default the Qt Widgets or
# PrintSupport library, which the core libraries, the logic built on them and the batch commands
# must build and run without; REFUSED names others (a regular expression on the library's name).
if(NOT DEFINED REFUSED)
    set(REFUSED "libQt6Widgets|libQt6PrintSupport")
endif()
foreach(program ${PROGRAMS})
    execute_process(COMMAND readelf -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed OR NOT dynamic MATCHES "\\(NEEDED\\)")
        message(FATAL_ERROR "cannot read the libraries ${program} needs")
    endif()
    if(dynamic MATCHES "${REFUSED}")
        message(FATAL_ERROR "${program} links ${CMAKE_MATCH_0}")
    endif()
endforeach()
