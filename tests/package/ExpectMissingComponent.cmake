# Configures the consumer in SOURCE against PREFIX, which lacks the visual classes: configuring must
# fail, and its message must name the component that is missing and the package that has it.
#   cmake -DSOURCE=... -DBINARY=... -DPREFIX=... -P ExpectMissingComponent.cmake
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -DCMAKE_PREFIX_PATH=${PREFIX}
                        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "Configuring a consumer of Visual against ${PREFIX} succeeded:\n${output}")
endif()
string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(NOT flat MATCHES "has no component Visual: it has Core, Translator, Tooling\\. .*libvadilanguage-qt-dev")
  message(FATAL_ERROR "Configuring failed without naming the missing component:\n${output}")
endif()
