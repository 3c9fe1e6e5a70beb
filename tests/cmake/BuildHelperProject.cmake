# Configures and builds the helper project in BINARY. CASE Passes: the build succeeds and the
# program confirms its form and language files. CASE FailsOnFindings: a language file with a
# finding is added, and the build must fail with the tool's message for it.
file(REMOVE_RECURSE ${BINARY})
set(options)
if(CASE STREQUAL "FailsOnFindings")
  set(options -DWITH_FINDINGS=ON)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                        -DHELPERS=${HELPERS} ${options}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Configuring the helper project failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(CASE STREQUAL "Passes")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Building the helper project failed:\n${output}")
  endif()
  execute_process(COMMAND ${BINARY}/bin/probe RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The probe program failed:\n${output}")
  endif()
  # A language file changed after a build is copied again by the next one.
  file(WRITE ${BINARY}/edited.lng "[Custom]\nText=second\n")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Building the helper project again failed:\n${output}")
  endif()
  execute_process(COMMAND ${BINARY}/bin/probe RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The probe program failed after a language file changed:\n${output}")
  endif()
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "The build passed although a language file has a finding:\n${output}")
  endif()
  if(NOT output MATCHES "findings\\.lng:2: error: BAD entry")
    message(FATAL_ERROR "The build failed without the tool's message:\n${output}")
  endif()
endif()
