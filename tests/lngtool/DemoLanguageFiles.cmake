# The demonstration's language files against its window and against the template extracted from
# the window and its sources: no error and no warning.
#   cmake -DLNGTOOL=... -DDEMO=<source folder of the demonstration> -DWORK=<scratch folder> -P DemoLanguageFiles.cmake
set(files ${DEMO}/lang/english.lng ${DEMO}/lang/german.lng ${DEMO}/lang/french.lng ${DEMO}/lang/russian.lng)

function(run_lngtool)
  execute_process(COMMAND ${LNGTOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "lngtool ${ARGN}\nexit status ${status}\n${err}")
  endif()
endfunction()

run_lngtool(check --forms ${DEMO}/Main.dfm ${files})
file(MAKE_DIRECTORY ${WORK})
run_lngtool(extract ${DEMO}/Main.dfm --sources ${DEMO} -o ${WORK}/template.lng)
file(READ ${WORK}/template.lng template)
foreach(key "frmMain.lblURL.Caption=" "MessageText=" "ClickCount[one]=" "ClickCount[other]=")
  string(FIND "${template}" "\n${key}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the extracted template has no ${key}:\n${template}")
  endif()
endforeach()
run_lngtool(check --forms ${DEMO}/Main.dfm --template ${WORK}/template.lng ${files})

# How far each file is translated against that template, for the test log (the separators'
# captions, ToolButton4 and N1's "-", are left to the designed text on purpose).
execute_process(COMMAND ${LNGTOOL} status --template ${WORK}/template.lng ${files}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "lngtool status\nexit status ${status}\n${out}${err}")
endif()
message("${out}")
