# lngtool starts Qt only for the commands that load forms: --help, --version and the commands that
# read only text files run without it. Starting Qt loads its platform plugin (offscreen), and the
# dynamic loader's log (LD_DEBUG=files) names every library a program loads.
#   cmake -DLNGTOOL=... -DDEMO=<source folder of the demonstration> -P QtOnlyForForms.cmake
set(english ${DEMO}/lang/english.lng)
set(german ${DEMO}/lang/german.lng)

function(expect_qt started)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${LNGTOOL} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE log)
  string(FIND "${log}" "libqoffscreen" at)
  if(at GREATER_EQUAL 0)
    set(loaded TRUE)
  else()
    set(loaded FALSE)
  endif()
  if(NOT status EQUAL 0 OR NOT loaded STREQUAL started)
    message(FATAL_ERROR "lngtool ${ARGN}: exit status ${status}, Qt started: ${loaded}, expected ${started}")
  endif()
endfunction()

expect_qt(FALSE --version)
expect_qt(FALSE --help)
expect_qt(FALSE check --help)
expect_qt(FALSE extract --help)
expect_qt(FALSE po export --help)
expect_qt(FALSE check ${english})
expect_qt(FALSE status --template ${english} ${german})
expect_qt(FALSE update --dry-run --template ${english} ${english})
expect_qt(TRUE check --forms ${DEMO}/Main.dfm ${english})
expect_qt(TRUE classes)
