# Writes a file into a C++ header as bytes, so that every byte of it, line ends, quotes and all,
# reaches the program unchanged. The header defines NAME, a std::string_view of the bytes, and
# NAMEFile, the file's name for messages. Run by the helpers' _vadilanguage_embed_file:
#   cmake -DSOURCE=<file> -DHEADER=<header> -DNAME=<name> -DFILE_NAME=<file name> -P VadiLanguageEmbedFile.cmake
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
file(CONFIGURE OUTPUT ${HEADER} @ONLY CONTENT [[#pragma once

// Generated from @FILE_NAME@ when the program is built: edit that file instead.

#include <string_view>

inline constexpr char @NAME@Bytes[] = {
    @bytes@ '\0'};
inline constexpr std::string_view @NAME@(@NAME@Bytes, @size@);
inline constexpr std::string_view @NAME@File = "@quotedName@";
]])
