# Install rules: headers, libraries, lngtool and its manual page when the build has the tool, the
# CMake package (targets, config, version, helpers) and a pkg-config file per library. Included at
# the end of the top-level CMakeLists.txt, once every target exists.
#
# Each file belongs to one of three install components, which are the Debian packages: dev (the
# core, the translator and the tooling library, which need no Qt, with the CMake package and its
# helpers), qtdev (the visual classes, the Qt bridge and the in-context editor) and tools (lngtool).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VADILANGUAGE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VadiLanguage)

# One export set per library, so that a consumer who asks for the core or the translator alone
# needs no Qt, and the package of the Qt libraries may be left out. The headers a library declares
# public go with it, under include/vadilanguage/ as in the tree.
set(VADILANGUAGE_COMPONENTS Core Translator Tooling)
if(TARGET vadilanguage_visual)
  list(APPEND VADILANGUAGE_COMPONENTS Visual)
endif()
if(TARGET vadilanguage_qt)
  list(APPEND VADILANGUAGE_COMPONENTS Qt)
endif()
if(TARGET vadilanguage_editor)
  list(APPEND VADILANGUAGE_COMPONENTS Editor)
endif()
foreach(component IN LISTS VADILANGUAGE_COMPONENTS)
  string(TOLOWER ${component} layer)
  set(package dev)
  if(component STREQUAL "Visual" OR component STREQUAL "Qt" OR component STREQUAL "Editor")
    set(package qtdev)
  endif()
  install(TARGETS vadilanguage_${layer} EXPORT VadiLanguage${component}Targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${package}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${package}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${package}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${package}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT VadiLanguage${component}Targets NAMESPACE VadiLanguage::
    DESTINATION ${VADILANGUAGE_CMAKE_DIR} COMPONENT ${package})

  # A stripped install (cmake --install --strip, and the Debian packages) takes the debugging
  # information and the compiler's notes out of the static libraries too, as Debian does; their
  # symbols stay.
  get_target_property(type vadilanguage_${layer} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment --remove-section=.note
          --enable-deterministic-archives
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:vadilanguage_${layer}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()" COMPONENT ${package})
  endif()
endforeach()

if(TARGET lngtool)
  # The tool's targets file goes with the tool: it names the installed program, which must exist
  # where the package is found.
  install(TARGETS lngtool EXPORT VadiLanguageToolTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  install(EXPORT VadiLanguageToolTargets NAMESPACE VadiLanguage:: DESTINATION ${VADILANGUAGE_CMAKE_DIR} COMPONENT tools)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:lngtool>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT tools)
  get_target_property(manual lngtool VADILANGUAGE_MANUAL_PAGE)
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VadiLanguageConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/VadiLanguageConfig.cmake INSTALL_DESTINATION ${VADILANGUAGE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/VadiLanguageConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/VadiLanguageConfig.cmake
  ${PROJECT_BINARY_DIR}/package/VadiLanguageConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/VadiLanguageHelpers.cmake
  ${CMAKE_CURRENT_LIST_DIR}/VadiLanguageEmbedFile.cmake
  ${CMAKE_CURRENT_LIST_DIR}/VadiLanguageCopyFiles.cmake
  ${CMAKE_CURRENT_LIST_DIR}/VadiLanguageReplaceFile.cmake
  DESTINATION ${VADILANGUAGE_CMAKE_DIR} COMPONENT dev)

# pkg-config files find their prefix from where they lie, so that an installed tree may be moved
# (unpacked from a package into another root, say).
set(pkgconfigDir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
cmake_path(ABSOLUTE_PATH pkgconfigDir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE fullPkgconfigDir)
file(RELATIVE_PATH PC_PREFIX_FROM_PCFILEDIR ${fullPkgconfigDir} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCFILEDIR "${PC_PREFIX_FROM_PCFILEDIR}")
foreach(dir LIBDIR INCLUDEDIR)
  cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_${dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE full)
  file(RELATIVE_PATH PC_${dir} ${CMAKE_INSTALL_PREFIX} ${full})
endforeach()

# vadilanguage_write_pkgconfig(<library> <install component> <description> [REQUIRES <module>...])
function(vadilanguage_write_pkgconfig layer package description)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "REQUIRES")
  get_target_property(outputName vadilanguage_${layer} OUTPUT_NAME)
  # The link options a library asks of its consumers, written for the compiler driver.
  get_target_property(options vadilanguage_${layer} INTERFACE_LINK_OPTIONS)
  set(PC_LINK_OPTIONS)
  if(options)
    foreach(option IN LISTS options)
      string(REGEX REPLACE "^LINKER:" "-Wl," option "${option}")
      string(APPEND PC_LINK_OPTIONS "${option} ")
    endforeach()
  endif()
  set(PC_NAME ${outputName})
  set(PC_DESCRIPTION ${description})
  list(JOIN arg_REQUIRES " " PC_REQUIRES)
  set(PC_LIBRARY ${outputName})
  # The core carries C++20 for every library, as its CMake target does.
  set(PC_CFLAGS)
  if(layer STREQUAL "core")
    set(PC_CFLAGS "-std=c++20 ")
  endif()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vadilanguage.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/${outputName}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${outputName}.pc DESTINATION ${pkgconfigDir} COMPONENT ${package})
endfunction()

vadilanguage_write_pkgconfig(core dev "The VadiLanguage class library core: components, published properties, INI reader, form loader")
vadilanguage_write_pkgconfig(translator dev "TVadiLanguage, the translator of running forms from language files"
  REQUIRES vadilanguage-core fmt icu-uc icu-i18n)
vadilanguage_write_pkgconfig(tooling dev "Checks, status, update and the safe writer of VadiLanguage language files"
  REQUIRES vadilanguage-translator)
if(TARGET vadilanguage_visual)
  vadilanguage_write_pkgconfig(visual qtdev "The VadiLanguage visual classes on Qt 6 Widgets"
    REQUIRES vadilanguage-core "Qt6Widgets >= ${VADILANGUAGE_QT_MIN_VERSION}")
endif()
if(TARGET vadilanguage_qt)
  vadilanguage_write_pkgconfig(qt qtdev "The VadiLanguage translator for plain Qt Widgets programs"
    REQUIRES vadilanguage-translator "Qt6Widgets >= ${VADILANGUAGE_QT_MIN_VERSION}")
endif()
