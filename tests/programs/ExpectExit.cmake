# Runs PROGRAM and passes when it ends with exit status STATUS and its standard error matches the
# regular expression STDERR (both given with -D). CTest alone checks either the status or the
# output, not both.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${PROGRAM} ended with '${status}', not exit status ${STATUS}; standard error:\n${errors}")
endif()
if(NOT errors MATCHES "${STDERR}")
  message(FATAL_ERROR "The standard error of ${PROGRAM} does not match '${STDERR}':\n${errors}")
endif()
