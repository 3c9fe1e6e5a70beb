# The hardening Debian builds its packages with, for this project's own targets (a parent project's
# stay as they are): glibc's checked variants of the string and memory functions, which need an
# optimised build, and relocations resolved at start and then made read-only.
option(VADILANGUAGE_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(NOT VADILANGUAGE_HARDENING)
  return()
endif()

# A _FORTIFY_SOURCE the caller's flags set (a distribution's, or another level) is left as it is:
# a second definition is a warning, and so an error with -Werror.
set(_vadilanguage_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(APPEND _vadilanguage_flags " ${CMAKE_CXX_FLAGS_MINSIZEREL}")
if(NOT _vadilanguage_flags MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
unset(_vadilanguage_flags)
add_link_options(LINKER:-z,relro LINKER:-z,now)
