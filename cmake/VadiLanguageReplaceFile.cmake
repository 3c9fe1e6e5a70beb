# What the helpers' scripts share: a file put in the place of another by a rename, included by
# VadiLanguageEmbedFile.cmake and VadiLanguageCopyFiles.cmake.

# Renames temporary over target; when that fails, removes temporary and stops with a message that
# names target and the reason.
function(_vadilanguage_replace_file temporary target)
  file(RENAME ${temporary} ${target} RESULT renamed)
  if(NOT renamed STREQUAL "0")
    file(REMOVE ${temporary})
    message(FATAL_ERROR "${target}: error: cannot replace the file: ${renamed}")
  endif()
endfunction()
