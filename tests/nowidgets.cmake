# Fails when one of the given programs needs the Qt Widgets library: the core libraries and the
# logic built on them must build and run on a machine without it.
foreach(program ${PROGRAMS})
    execute_process(COMMAND readelf -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read ${program}")
    endif()
    if(dynamic MATCHES "libQt6Widgets|libQt6PrintSupport")
        message(FATAL_ERROR "${program} links Qt Widgets")
    endif()
endforeach()
