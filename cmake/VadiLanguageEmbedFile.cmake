# Writes a file into a C++ header as bytes, so that every byte of it, line ends, quotes and all,
# reaches the program unchanged. The header defines NAME, a std::string_view of the bytes, and
# NAMEFile, the file's name for messages. Run by the helpers' _vadilanguage_embed_file:
#   cmake -DSOURCE=<file> -DHEADER=<header> -DNAME=<name> -DFILE_NAME=<file name> -P VadiLanguageEmbedFile.cmake
include(${CMAKE_CURRENT_LIST_DIR}/VadiLanguageReplaceFile.cmake)
file(READ ${SOURCE} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes to a line.
set(bytes)
foreach(start RANGE 0 ${digits} 32)
  string(SUBSTRING "${hex}" ${start} 32 line)
  if(line STREQUAL "")
    break()
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," line "${line}")
  string(APPEND bytes "${line}\n    ")
endforeach()
string(REPLACE "\\" "\\\\" quotedName "${FILE_NAME}")
string(REPLACE "\"" "\\\"" quotedName "${quotedName}")
string(CONFIGURE [[#pragma once

// Generated from @FILE_NAME@ when the program is built: edit that file instead.

#include <string_view>

inline constexpr char @NAME@Bytes[] = {
    @bytes@ '\0'};
inline constexpr std::string_view @NAME@(@NAME@Bytes, @size@);
inline constexpr std::string_view @NAME@File = "@quotedName@";
]] content @ONLY)

# Written only when it changes, so that what includes it is not built again for nothing.
if(EXISTS ${HEADER})
  file(READ ${HEADER} present)
  if(present STREQUAL content)
    return()
  endif()
endif()
# Through a file beside it, read back before it is renamed over the header: file(WRITE) does not
# report a write that fails (a full disk), and a header cut short must never replace a whole one.
set(temporary ${HEADER}.tmp)
file(WRITE ${temporary} "${content}")
file(READ ${temporary} written)
if(NOT written STREQUAL content)
  file(REMOVE ${temporary})
  message(FATAL_ERROR "${HEADER}: error: cannot write the file: what was written reads back otherwise (a full or "
                      "failing disk); left as it was")
endif()
_vadilanguage_replace_file(${temporary} ${HEADER})
