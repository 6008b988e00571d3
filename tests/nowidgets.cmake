# Fails when one of the given programs needs the Qt Widgets or PrintSupport library: the core
# libraries, the logic built on them and the batch commands must build and run on a machine
# without them.
foreach(program ${PROGRAMS})
    execute_process(COMMAND readelf -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read ${program}")
    endif()
    if(dynamic MATCHES "libQt6Widgets|libQt6PrintSupport")
        message(FATAL_ERROR "${program} links Qt Widgets")
    endif()
endforeach()
