# Copies files into a folder, each only when it differs there, through a temporary file and a
# rename: programs that share a folder copy the same files at the same time, and a reader never
# sees half a file. Run by vadilanguage_add_language_files:
#   cmake -DFOLDER=<folder> -DTAG=<unique name> -P VadiLanguageCopyFiles.cmake <file>...
# The files are the arguments after the script's name.
include(${CMAKE_CURRENT_LIST_DIR}/VadiLanguageReplaceFile.cmake)
set(files)
set(firstFile 0)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
  if(CMAKE_ARGV${index} STREQUAL "-P" AND firstFile EQUAL 0)
    math(EXPR firstFile "${index} + 2")
  elseif(firstFile GREATER 0 AND index GREATER_EQUAL firstFile)
    list(APPEND files "${CMAKE_ARGV${index}}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${FOLDER})
foreach(file IN LISTS files)
  cmake_path(GET file FILENAME name)
  set(copy ${FOLDER}/${name})
  if(EXISTS ${copy})
    file(SHA256 ${file} wanted)
    file(SHA256 ${copy} present)
    if(wanted STREQUAL present)
      continue()
    endif()
  endif()
  # A copy that fails is removed at once; one a stopped run left has the same name and goes with
  # the next.
  set(temporary ${copy}.${TAG}.tmp)
  file(COPY_FILE ${file} ${temporary} RESULT copied)
  if(NOT copied STREQUAL "0")
    file(REMOVE ${temporary})
    message(FATAL_ERROR "${copy}: error: cannot copy ${file} there: ${copied}")
  endif()
  _vadilanguage_replace_file(${temporary} ${copy})
endforeach()
