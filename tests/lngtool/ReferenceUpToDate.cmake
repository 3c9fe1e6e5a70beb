# docs/reference.md is what lngtool classes --format markdown writes from the class tables.
#   cmake -DLNGTOOL=... -DREFERENCE=<docs/reference.md> -DWORK=<scratch file> -P ReferenceUpToDate.cmake
execute_process(COMMAND ${LNGTOOL} classes --format markdown RESULT_VARIABLE status OUTPUT_FILE ${WORK}
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lngtool classes --format markdown: exit status ${status}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${REFERENCE} ${WORK} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${REFERENCE} differs from what lngtool classes --format markdown writes from the class "
                      "tables; write it anew: lngtool classes --format markdown > docs/reference.md")
endif()
