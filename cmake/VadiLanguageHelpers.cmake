# CMake helpers for programs built on VadiLanguage, the same in this project's own tree and for a
# consumer of the installed package (its config file includes this file).
#
#   vadilanguage_add_form(<target> <file.dfm>)
#     Compiles the stored form description into <target>. For Main.dfm a header MainDescription.h
#     is generated at build time, whenever the file changes, in a folder that is added to the
#     target's include path; it defines
#       inline constexpr std::string_view MainDescription;      // every byte of Main.dfm
#       inline constexpr std::string_view MainDescriptionFile;  // "Main.dfm", for messages
#     to be handed to VadiLanguage::LoadComponent(*this, MainDescription, MainDescriptionFile). Characters
#     of the file's stem that cannot stand in a C++ name become '_'.
#
#   vadilanguage_add_language_files(<target> <file.lng>... [CHECK <form.dfm>...])
#     Copies the language files beside the program whenever they change, as part of building
#     <target>. With CHECK, building <target> also runs
#       lngtool check --forms <form.dfm>... <file.lng>...
#     and fails with the tool's file:line messages when a file has errors. The tool is the target
#     lngtool of the same build or, for a consumer, the installed VadiLanguage::lngtool.
#
#   vadilanguage_add_pseudo_languages(<target> FORMS <form.dfm|form.ui>... [SOURCES <dir>...]
#                                     [SEPARATOR <sep>])
#     Writes two pseudo-languages beside the program as part of building <target>, whenever the
#     forms or the tool change: pseudo.lng (en-XA: every text accented, made longer and bracketed)
#     and pseudo-rtl.lng (ar-XB, right to left), from the template that
#       lngtool extract <form>... [--sources <dir>...]
#     writes. A program run in one shows every text that reaches a language file marked; a text
#     without the marks never does. The tool is found as for CHECK.
#
# Relative paths are taken from the current source directory.

include_guard(GLOBAL)

function(vadilanguage_add_form target file)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "vadilanguage_add_form: there is no target named '${target}'")
  endif()
  if(ARGN)
    message(FATAL_ERROR "vadilanguage_add_form: one form description per call, not also '${ARGN}'")
  endif()
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "vadilanguage_add_form: the form description ${source} does not exist")
  endif()
  cmake_path(GET source STEM LAST_ONLY stem)
  string(MAKE_C_IDENTIFIER "${stem}" name)

  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms)
  set(header ${folder}/${name}Description.h)
  get_property(generated TARGET ${target} PROPERTY _VADILANGUAGE_FORM_HEADERS)
  if(header IN_LIST generated)
    message(FATAL_ERROR "vadilanguage_add_form: ${target} has a form description named ${name} already")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY _VADILANGUAGE_FORM_HEADERS ${header})
  _vadilanguage_embed_file(${target} ${source} ${folder} ${name}Description)
endfunction()

# Compiles every byte of source into target: the header <folder>/<name>.h, written at build time
# whenever source changes, defines the std::string_view <name> and <name>File, the file's name;
# the folder joins the target's include path.
function(_vadilanguage_embed_file target source folder name)
  cmake_path(GET source FILENAME fileName)
  set(header ${folder}/${name}.h)
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DHEADER=${header} -DNAME=${name} -DFILE_NAME=${fileName}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VadiLanguageEmbedFile.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VadiLanguageEmbedFile.cmake
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VadiLanguageReplaceFile.cmake
    COMMENT "Embedding ${fileName}"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()

function(vadilanguage_add_language_files target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "CHECK")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "vadilanguage_add_language_files: there is no target named '${target}'")
  endif()
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vadilanguage_add_language_files: no language files given for ${target}")
  endif()
  if("CHECK" IN_LIST arg_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "vadilanguage_add_language_files: CHECK needs the form descriptions to check against")
  endif()

  _vadilanguage_absolute_paths(sources ${arg_UNPARSED_ARGUMENTS})
  # A stamp of the target's own, not the copies as outputs: programs of one folder (a common
  # RUNTIME_OUTPUT_DIRECTORY, say) may take the same files, and copy them at the same time.
  string(MAKE_C_IDENTIFIER "${target}" stampName)
  set(copied ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_language_files.copied)
  add_custom_command(OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=$<TARGET_FILE_DIR:${target}> -DTAG=${stampName}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VadiLanguageCopyFiles.cmake ${sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${copied}
    DEPENDS ${sources} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VadiLanguageCopyFiles.cmake
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VadiLanguageReplaceFile.cmake
    COMMENT "Copying the language files of ${target} beside it"
    VERBATIM)
  target_sources(${target} PRIVATE ${copied})

  if(arg_CHECK)
    _vadilanguage_absolute_paths(forms ${arg_CHECK})
    _vadilanguage_lngtool(tool "vadilanguage_add_language_files(${target} ... CHECK ...)")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_language_files.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${tool} check --forms ${forms} ${sources}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${tool} ${forms} ${sources}
      COMMENT "Checking the language files of ${target} with lngtool"
      VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
  endif()
endfunction()

function(vadilanguage_add_pseudo_languages target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEPARATOR" "FORMS;SOURCES")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "vadilanguage_add_pseudo_languages: there is no target named '${target}'")
  endif()
  if(NOT arg_FORMS OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vadilanguage_add_pseudo_languages: give the forms, FORMS <form.dfm|form.ui>..., and only "
                        "SOURCES and SEPARATOR besides")
  endif()
  _vadilanguage_absolute_paths(forms ${arg_FORMS})
  set(extract ${forms})
  set(depends ${forms})
  if(arg_SOURCES)
    _vadilanguage_absolute_paths(folders ${arg_SOURCES})
    list(APPEND extract --sources ${folders})
    foreach(folder IN LISTS folders)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
      list(APPEND depends ${sources})
    endforeach()
  endif()
  set(separator)
  if(DEFINED arg_SEPARATOR)
    set(separator --separator ${arg_SEPARATOR})
  endif()
  _vadilanguage_lngtool(tool "vadilanguage_add_pseudo_languages(${target} ...)")
  string(MAKE_C_IDENTIFIER "${target}" stampName)
  # In a folder of its own: a program that lists the language files beside it must not find it.
  set(template ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_pseudo/template.lng)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_pseudo)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_pseudo_languages.written)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${tool} extract ${extract} ${separator} -o ${template}
    COMMAND ${tool} pseudo --template ${template} ${separator} -o $<TARGET_FILE_DIR:${target}>/pseudo.lng
    COMMAND ${tool} pseudo --rtl --template ${template} ${separator} -o $<TARGET_FILE_DIR:${target}>/pseudo-rtl.lng
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${tool} ${depends}
    COMMENT "Writing the pseudo-languages of ${target} beside it"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# The paths, each taken from the current source directory when relative, into variable.
function(_vadilanguage_absolute_paths variable)
  set(paths)
  foreach(path IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE absolute)
    list(APPEND paths ${absolute})
  endforeach()
  set(${variable} ${paths} PARENT_SCOPE)
endfunction()

# The lngtool that call (its text, for the error) runs: the installed tool is an imported target,
# known from find_package on; the tool of this build may be defined after the call, and CMake finds
# it by name when it writes the build files.
function(_vadilanguage_lngtool variable call)
  if(TARGET VadiLanguage::lngtool)
    set(${variable} VadiLanguage::lngtool PARENT_SCOPE)
    return()
  endif()
  set(${variable} lngtool PARENT_SCOPE)
  # A deferred call sees the variables of its own time: the call's text goes in as it is.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vadilanguage_require_lngtool [[${call}]])")
endfunction()

function(_vadilanguage_require_lngtool call)
  if(NOT TARGET lngtool)
    message(FATAL_ERROR "${call} needs lngtool: neither a "
                        "target lngtool of this build nor VadiLanguage::lngtool of an installed VadiLanguage "
                        "package exists (find_package(VadiLanguage) before this call, with a package that has "
                        "lngtool)")
  endif()
endfunction()
