# Fails when a text of the interface has no English: lupdate reads the sources into a copy of the
# translation, which then names every text that is new or left unfinished; and when the committed
# translation is not what lupdate makes of the sources (a text the sources dropped, or one whose
# translation no longer matches its source).
# Inputs: LUPDATE, SOURCE_DIR, DIRS (folders of SOURCE_DIR), OPTIONS, TS, WORK.
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/current.ts)
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} ${DIRS} -extensions cpp,h ${OPTIONS} -ts ${copy}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${rc}):\n${out}")
endif()
file(READ ${copy} current)
# One message at a time, with the context it belongs to.
string(REPLACE ";" "&#59;" safe "${current}")
string(REPLACE "</message>" "</message>;" messages "${safe}")
set(untranslated)
set(context "")
foreach(chunk IN LISTS messages)
    string(REGEX MATCH "<name>([^<]*)</name>" named "${chunk}")
    if(named)
        set(context "${CMAKE_MATCH_1}")
    endif()
    string(REGEX MATCH "<source>([^<]*)</source>" found "${chunk}")
    if(NOT found)
        continue()
    endif()
    set(source "${CMAKE_MATCH_1}")
    if(chunk MATCHES "<translation type=\"unfinished\"" OR chunk MATCHES "<translation></translation>"
       OR chunk MATCHES "<translation/>")
        list(APPEND untranslated "  ${context}: ${source}")
    endif()
endforeach()
if(untranslated)
    list(LENGTH untranslated count)
    list(JOIN untranslated "\n" listed)
    message(FATAL_ERROR "${count} text(s) of the interface have no English in ${TS}:\n${listed}\n"
                        "Build the update_translations target and translate them.")
endif()
file(READ ${TS} committed)
if(NOT committed STREQUAL current)
    message(FATAL_ERROR "${TS} is not what lupdate makes of the sources (a text dropped or changed): "
                        "build the update_translations target and commit it.")
endif()
message(STATUS "Every text of the interface has its English.")
