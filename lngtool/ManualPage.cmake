# Writes lngtool's manual page from what the program itself prints: lngtool --help for the synopsis,
# the description and the list of commands, and lngtool COMMAND --help for each command, so that
# the page cannot say other than the program does.
#   cmake -DLNGTOOL=<program> -DVERSION=<version> -DOUTPUT=<lngtool.1.gz> -P ManualPage.cmake

function(run_lngtool output)
  execute_process(COMMAND ${LNGTOOL} ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lngtool ${ARGN} ended with status ${status}:\n${errors}")
  endif()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Text for roff: a backslash and a minus sign as themselves, no line taken for a request.
function(roff_text output text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Help text as it is printed: lines kept, nothing filled or hyphenated.
function(roff_verbatim output text)
  roff_text(text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${output} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

run_lngtool(overview --help)
string(REGEX MATCH "^Usage: lngtool ([^\n]*)\n([^\n]*)" found "${overview}")
if(NOT found)
  message(FATAL_ERROR "lngtool --help does not start with its usage and a line that says what it does:\n${overview}")
endif()
set(synopsis "${CMAKE_MATCH_1}")
set(summary "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\\.$" "" summary "${summary}")
string(SUBSTRING "${summary}" 0 1 first)
string(SUBSTRING "${summary}" 1 -1 rest)
string(TOLOWER "${first}" first)
set(summary "${first}${rest}")

# The commands are the indented lines after "Commands:", each its name, two blanks or more, and what
# it does; a name may be two words ("po export").
string(REGEX MATCH "\nCommands:\n(( +[^\n]+\n)+)" found "${overview}")
if(NOT found)
  message(FATAL_ERROR "lngtool --help lists no commands under 'Commands:':\n${overview}")
endif()
string(REGEX MATCHALL "(^|\n) +[a-z][a-z-]*( [a-z][a-z-]*)?  " names "${CMAKE_MATCH_1}")

roff_text(synopsis "${synopsis}")
roff_text(summary "${summary}")
string(REGEX REPLACE "^Usage: [^\n]*\n" "" description "${overview}")
roff_verbatim(description "${description}")
set(page ".TH LNGTOOL 1 \"\" \"lngtool ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nlngtool \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n.B lngtool\n${synopsis}\n")
string(APPEND page ".SH DESCRIPTION\n${description}")
string(APPEND page ".SH COMMANDS\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  string(REPLACE " " ";" words "${name}")
  run_lngtool(help ${words} --help)
  roff_text(title "lngtool ${name}")
  roff_verbatim(help "${help}")
  string(APPEND page ".SS \"${title}\"\n${help}")
endforeach()

get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME_WLE)
file(WRITE ${folder}/${name} "${page}")
# Compressed without a name or a time, as Debian's packages have their pages: the same bytes every
# build.
execute_process(COMMAND gzip --best --no-name --force ${folder}/${name} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not compress ${folder}/${name} with gzip")
endif()
