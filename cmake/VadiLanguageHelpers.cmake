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
#   vadilanguage_add_language_files(<target> <file.lng>... [CHECK <form.dfm|form.ui>...])
#     Copies the language files beside the program whenever they change, as part of building
#     <target>. With CHECK, building <target> also runs
#       lngtool check --forms <form.dfm>... <file.lng>...     (--ui for Qt Designer forms)
#     and fails with the tool's file:line messages when a file has errors.
#
#   vadilanguage_add_translations(<target> FORMS <form.dfm|form.ui>... FILES <file.lng>...
#                                 [SOURCES <folder>...] [TEMPLATE <template.lng>])
#     The language files of <target> and the translators' work on them as build targets:
#       <target>_extract  writes the template from the forms and the sources (lngtool extract)
#       <target>_update   extracts, then brings every file up to date with it (lngtool update,
#                         given the forms, so that entries that apply to them stay)
#       <target>_status   extracts, then tells how far each file is translated (lngtool status)
#     and, as vadilanguage_add_language_files(<target> <file.lng>... CHECK <form>...), copies the
#     files beside the program and checks them on every build. SOURCES are folders of the
#     program's C++ sources, searched below too, for the free texts of [Custom]. TEMPLATE is the
#     file the template is written to, <target>_template.lng in the build folder unless given; a
#     template that is one of FILES (the designed language itself) is copied and checked, and not
#     updated.
#
# The tool is the lngtool of the same build (VADILANGUAGE_BUILD_TOOLS, on when VadiLanguage is the
# top-level project), else VadiLanguage::lngtool of an installed package, else an lngtool found on
# the PATH (or named by the cache variable VADILANGUAGE_LNGTOOL). Without any, configuring says
# that the files are not checked and why, and the targets above say the same when they are built.
#
#   vadilanguage_add_pseudo_languages(<target> FORMS <form.dfm|form.ui>... [SOURCES <folder>...]
#                                     [SEPARATOR <sep>])
#     Writes two pseudo-languages beside the program as part of building <target>, whenever the
#     forms, the sources or the tool change: pseudo.lng (en-XA: every text accented, made longer
#     and bracketed) and pseudo-rtl.lng (ar-XB, right to left), made by lngtool pseudo from the
#     template that lngtool extract writes of the forms and the sources. A program run in one shows
#     every text that reaches a language file marked; a text without the marks never does.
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

  set(sources)
  foreach(file IN LISTS arg_UNPARSED_ARGUMENTS)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE source)
    list(APPEND sources ${source})
  endforeach()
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
    _vadilanguage_absolute(forms ${arg_CHECK})
    _vadilanguage_form_option(formOption vadilanguage_add_language_files ${forms})
    # Decided at the end of the top-level directory, when every target exists: the tool of this
    # build may be defined after this call.
    set_target_properties(${target} PROPERTIES
      _VADILANGUAGE_CHECK_STAMP ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_language_files.checked
      _VADILANGUAGE_CHECK_OPTION ${formOption}
      _VADILANGUAGE_CHECK_FORMS "${forms}"
      _VADILANGUAGE_CHECK_FILES "${sources}")
    _vadilanguage_defer(_vadilanguage_add_check ${target})
  endif()
endfunction()

function(vadilanguage_add_translations target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEMPLATE" "FORMS;FILES;SOURCES")
  set(name vadilanguage_add_translations)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${name}: there is no target named '${target}'")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}(${target}): unexpected arguments '${arg_UNPARSED_ARGUMENTS}' (FORMS, FILES, SOURCES, TEMPLATE)")
  endif()
  foreach(needed FORMS FILES)
    if(NOT arg_${needed})
      message(FATAL_ERROR "${name}(${target}): ${needed} names no file")
    endif()
  endforeach()

  _vadilanguage_absolute(forms ${arg_FORMS})
  _vadilanguage_form_option(formOption ${name} ${forms})
  _vadilanguage_absolute(files ${arg_FILES})
  _vadilanguage_absolute(folders ${arg_SOURCES})
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${folder})
      message(FATAL_ERROR "${name}(${target}): SOURCES names folders of sources, searched below too; ${folder} is none")
    endif()
  endforeach()
  if(arg_TEMPLATE)
    _vadilanguage_absolute(template ${arg_TEMPLATE})
  else()
    string(MAKE_C_IDENTIFIER "${target}" stampName)
    set(template ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_template.lng)
  endif()

  vadilanguage_add_language_files(${target} ${files} CHECK ${forms})

  # lngtool extract names each form in the template as it is given: relative to this folder, the
  # template is the same on every machine.
  set(extractArguments)
  foreach(form IN LISTS forms)
    cmake_path(RELATIVE_PATH form BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    list(APPEND extractArguments ${relative})
  endforeach()
  if(folders)
    list(APPEND extractArguments --sources)
    foreach(folder IN LISTS folders)
      cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      list(APPEND extractArguments ${relative})
    endforeach()
  endif()
  list(APPEND extractArguments -o ${template})
  # The files as update and status name them in what they print: relative to this folder too.
  set(translated)
  foreach(file IN LISTS files)
    if(NOT file STREQUAL template)
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      list(APPEND translated ${relative})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    _VADILANGUAGE_TRANSLATIONS_FOLDER ${CMAKE_CURRENT_SOURCE_DIR}
    _VADILANGUAGE_TRANSLATIONS_TEMPLATE ${template}
    _VADILANGUAGE_TRANSLATIONS_EXTRACT "${extractArguments}"
    _VADILANGUAGE_TRANSLATIONS_FILES "${translated}")
  _vadilanguage_defer(_vadilanguage_add_translation_targets ${target})
endfunction()

function(vadilanguage_add_pseudo_languages target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEPARATOR" "FORMS;SOURCES")
  set(name vadilanguage_add_pseudo_languages)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${name}: there is no target named '${target}'")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}(${target}): unexpected arguments '${arg_UNPARSED_ARGUMENTS}' (FORMS, SOURCES, SEPARATOR)")
  endif()
  if(NOT arg_FORMS)
    message(FATAL_ERROR "${name}(${target}): FORMS names no file")
  endif()
  _vadilanguage_absolute(forms ${arg_FORMS})
  _vadilanguage_form_option(formOption ${name} ${forms})
  _vadilanguage_absolute(folders ${arg_SOURCES})
  set(extract ${forms})
  set(inputs ${forms})
  if(folders)
    list(APPEND extract --sources ${folders})
    foreach(folder IN LISTS folders)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
      list(APPEND inputs ${sources})
    endforeach()
  endif()
  set(separator)
  if(DEFINED arg_SEPARATOR)
    set(separator --separator ${arg_SEPARATOR})
  endif()
  string(MAKE_C_IDENTIFIER "${target}" stampName)
  # The template in a folder of its own: a program that lists the language files beside it must
  # not find it there.
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${stampName}_pseudo)
  file(MAKE_DIRECTORY ${folder})
  set_target_properties(${target} PROPERTIES
    _VADILANGUAGE_PSEUDO_STAMP ${folder}/written
    _VADILANGUAGE_PSEUDO_TEMPLATE ${folder}/template.lng
    _VADILANGUAGE_PSEUDO_EXTRACT "${extract}"
    _VADILANGUAGE_PSEUDO_SEPARATOR "${separator}"
    _VADILANGUAGE_PSEUDO_INPUTS "${inputs}")
  _vadilanguage_defer(_vadilanguage_add_pseudo ${target})
endfunction()

# Internal helpers.

function(_vadilanguage_absolute result)
  set(paths)
  foreach(path IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE absolute)
    list(APPEND paths ${absolute})
  endforeach()
  set(${result} ${paths} PARENT_SCOPE)
endfunction()

# --forms for stored form descriptions, --ui for Qt Designer forms; lngtool takes one kind a run.
function(_vadilanguage_form_option result caller)
  set(option)
  foreach(form IN LISTS ARGN)
    if(form MATCHES "\\.ui$")
      set(this --ui)
    else()
      set(this --forms)
    endif()
    if(option AND NOT option STREQUAL this)
      message(FATAL_ERROR "${caller}: the forms are Qt Designer forms (.ui) or stored form descriptions, "
                          "not both: ${ARGN}")
    endif()
    set(option ${this})
  endforeach()
  set(${result} ${option} PARENT_SCOPE)
endfunction()

# Calls the function for the target at the end of the top-level directory; what it needs of this
# call is in the target's properties.
function(_vadilanguage_defer function target)
  # A deferred call sees the variables of its own time: the target's name goes in as text.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [==[${CMAKE_SOURCE_DIR}]==] CALL ${function} [==[${target}]==])")
endfunction()

# The lngtool to run, as a command, and what runs it depends on: the tool's target or its file; or,
# without one, an empty command and the reason.
function(_vadilanguage_find_lngtool command depends reason)
  set(${command} "" PARENT_SCOPE)
  set(${depends} "" PARENT_SCOPE)
  if(TARGET VadiLanguage::lngtool)
    get_target_property(aliased VadiLanguage::lngtool ALIASED_TARGET)
    if(aliased)
      set(tool ${aliased})
    else()
      set(tool VadiLanguage::lngtool)
    endif()
    set(${command} $<TARGET_FILE:${tool}> PARENT_SCOPE)
    set(${depends} ${tool} PARENT_SCOPE)
    return()
  endif()
  find_program(VADILANGUAGE_LNGTOOL lngtool DOC "The lngtool the CMake helpers of VadiLanguage run")
  if(VADILANGUAGE_LNGTOOL)
    set(${command} ${VADILANGUAGE_LNGTOOL} PARENT_SCOPE)
    set(${depends} ${VADILANGUAGE_LNGTOOL} PARENT_SCOPE)
    return()
  endif()
  set(${reason} "there is no lngtool: this build makes none (VadiLanguage is embedded, or VADILANGUAGE_BUILD_TOOLS is OFF), the VadiLanguage package found has none (Debian: vadilanguage-tools), and none is on the PATH (or set VADILANGUAGE_LNGTOOL)" PARENT_SCOPE)
endfunction()

function(_vadilanguage_add_check target)
  foreach(property STAMP OPTION FORMS FILES)
    get_target_property(${property} ${target} _VADILANGUAGE_CHECK_${property})
  endforeach()
  _vadilanguage_find_lngtool(tool depends reason)
  if(NOT tool)
    message(WARNING "The language files of ${target} are not checked against its forms: ${reason}.")
    return()
  endif()
  add_custom_command(OUTPUT ${STAMP}
    COMMAND ${tool} check ${OPTION} ${FORMS} ${FILES}
    COMMAND ${CMAKE_COMMAND} -E touch ${STAMP}
    DEPENDS ${depends} ${FORMS} ${FILES}
    COMMENT "Checking the language files of ${target} with lngtool"
    VERBATIM)
  add_custom_target(${target}_check DEPENDS ${STAMP})
  add_dependencies(${target} ${target}_check)
endfunction()

function(_vadilanguage_add_translation_targets target)
  get_target_property(folder ${target} _VADILANGUAGE_TRANSLATIONS_FOLDER)
  get_target_property(template ${target} _VADILANGUAGE_TRANSLATIONS_TEMPLATE)
  get_target_property(extractArguments ${target} _VADILANGUAGE_TRANSLATIONS_EXTRACT)
  get_target_property(files ${target} _VADILANGUAGE_TRANSLATIONS_FILES)
  _vadilanguage_find_lngtool(tool depends reason)
  if(NOT tool)
    foreach(kind extract update status)
      add_custom_target(${target}_${kind}
        COMMAND ${CMAKE_COMMAND} -E echo "${target}_${kind}: ${reason}."
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
    endforeach()
    return()
  endif()
  add_custom_target(${target}_extract
    COMMAND ${tool} extract ${extractArguments}
    WORKING_DIRECTORY ${folder}
    COMMENT "Extracting the template of ${target}'s language files into ${template}"
    VERBATIM)
  if(TARGET ${depends})
    add_dependencies(${target}_extract ${depends})
  endif()
  if(NOT files)
    foreach(kind update status)
      add_custom_target(${target}_${kind}
        COMMAND ${CMAKE_COMMAND} -E echo "${target}_${kind}: no language file besides the template ${template}"
        VERBATIM)
      add_dependencies(${target}_${kind} ${target}_extract)
    endforeach()
    return()
  endif()
  # update is given the forms as check takes them, so that an entry the template lacks but that
  # applies to them (a width that makes a caption fit) stays where it is.
  get_target_property(formOption ${target} _VADILANGUAGE_CHECK_OPTION)
  get_target_property(forms ${target} _VADILANGUAGE_CHECK_FORMS)
  set(formArguments)
  if(formOption AND forms)
    set(formArguments ${formOption} ${forms} --)
  endif()
  add_custom_target(${target}_update
    COMMAND ${tool} update --template ${template} ${formArguments} ${files}
    WORKING_DIRECTORY ${folder}
    COMMENT "Bringing the language files of ${target} up to date with ${template}"
    USES_TERMINAL
    VERBATIM)
  add_custom_target(${target}_status
    COMMAND ${tool} status --template ${template} ${files}
    WORKING_DIRECTORY ${folder}
    COMMENT "How far the language files of ${target} are translated"
    USES_TERMINAL
    VERBATIM)
  add_dependencies(${target}_update ${target}_extract)
  add_dependencies(${target}_status ${target}_extract)
endfunction()

function(_vadilanguage_add_pseudo target)
  foreach(property STAMP TEMPLATE EXTRACT SEPARATOR INPUTS)
    get_target_property(${property} ${target} _VADILANGUAGE_PSEUDO_${property})
  endforeach()
  if(NOT SEPARATOR)
    set(SEPARATOR)
  endif()
  _vadilanguage_find_lngtool(tool depends reason)
  if(NOT tool)
    message(WARNING "The pseudo-languages of ${target} are not written: ${reason}.")
    return()
  endif()
  add_custom_command(OUTPUT ${STAMP}
    COMMAND ${tool} extract ${EXTRACT} ${SEPARATOR} -o ${TEMPLATE}
    COMMAND ${tool} pseudo --template ${TEMPLATE} ${SEPARATOR} -o $<TARGET_FILE_DIR:${target}>/pseudo.lng
    COMMAND ${tool} pseudo --rtl --template ${TEMPLATE} ${SEPARATOR} -o $<TARGET_FILE_DIR:${target}>/pseudo-rtl.lng
    COMMAND ${CMAKE_COMMAND} -E touch ${STAMP}
    DEPENDS ${depends} ${INPUTS}
    COMMENT "Writing the pseudo-languages of ${target} beside it"
    VERBATIM)
  add_custom_target(${target}_pseudo DEPENDS ${STAMP})
  add_dependencies(${target} ${target}_pseudo)
endfunction()
