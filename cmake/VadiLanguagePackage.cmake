# Debian packages with CPack, from this build (./run package, or cpack --config CPackConfig.cmake in
# the build folder), one per install component, so that a program takes only what it needs:
#   libvadilanguage-dev     (dev)    the core, the translator and the tooling library: headers,
#                                    static libraries, the CMake package and its helpers, pkg-config
#                                    files; it needs libfmt and ICU, and no Qt
#   libvadilanguage-qt-dev  (qtdev)  the visual classes and the Qt bridge, on Qt 6 Widgets
#   vadilanguage-tools      (tools)  lngtool and its manual page, once the build has the tool
# The dependencies are computed: dpkg-shlibdeps reads those of the tool off the program, and the
# -dev packages depend on the Debian packages that hold the files this build found of libfmt, ICU
# and Qt.
set(VADILANGUAGE_DEV_PACKAGE libvadilanguage-dev)
set(VADILANGUAGE_QTDEV_PACKAGE libvadilanguage-qt-dev)
set(VADILANGUAGE_TOOLS_PACKAGE vadilanguage-tools)
set(VADILANGUAGE_PACKAGE_MAINTAINER "VadiLanguage maintainers <vadilanguage@example.com>")

find_program(DPKG_QUERY dpkg-query)

# The Debian package that holds a file, or nothing for a file that no package holds.
function(vadilanguage_debian_package_of file result)
  set(${result} "" PARENT_SCOPE)
  if(NOT DPKG_QUERY)
    return()
  endif()
  file(REAL_PATH ${file} path)
  execute_process(COMMAND ${DPKG_QUERY} --search ${path} OUTPUT_VARIABLE owners RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND owners MATCHES "^([^:, ]+)")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endif()
endfunction()

# Appends to the list <depends> the Debian packages that hold the files, each with the version
# constraint given ("" for none).
function(vadilanguage_depend_on_owners depends package constraint)
  set(owners)
  foreach(file IN LISTS ARGN)
    vadilanguage_debian_package_of(${file} owner)
    if(owner)
      list(APPEND owners ${owner})
    elseif(DPKG_QUERY)
      message(WARNING "${file} is in no Debian package: ${package} will not depend on it")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES owners)
  set(list ${${depends}})
  foreach(owner IN LISTS owners)
    if(constraint)
      list(APPEND list "${owner} (${constraint})")
    else()
      list(APPEND list "${owner}")
    endif()
  endforeach()
  set(${depends} ${list} PARENT_SCOPE)
endfunction()

set(components dev)
if(TARGET vadilanguage_visual)
  list(APPEND components qtdev)
endif()
if(TARGET lngtool)
  list(APPEND components tools)
endif()

# Each package carries its copyright and changelog; EXCLUDE_FROM_ALL keeps them out of a plain
# install, where they do not belong.
string(TIMESTAMP changelogDate "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(component IN LISTS components)
  string(TOUPPER ${component} upper)
  set(package ${VADILANGUAGE_${upper}_PACKAGE})
  set(folder ${PROJECT_BINARY_DIR}/package/debian/${package})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${folder}/changelog @ONLY)
  execute_process(COMMAND gzip --best --no-name --force --keep ${folder}/changelog RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not compress ${folder}/changelog with gzip")
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${folder}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

# The static translator links libfmt and ICU: the -dev package depends on the packages of libfmt's
# CMake package and of ICU's headers.
set(devDepends)
find_file(VADILANGUAGE_ICU_PLURAL_HEADER unicode/plurrule.h HINTS ${ICU_INCLUDE_DIR} NO_DEFAULT_PATH)
vadilanguage_depend_on_owners(devDepends ${VADILANGUAGE_DEV_PACKAGE} ""
  ${fmt_DIR}/fmt-config.cmake ${VADILANGUAGE_ICU_PLURAL_HEADER})
list(JOIN devDepends ", " CPACK_DEBIAN_DEV_PACKAGE_DEPENDS)

if(TARGET vadilanguage_visual)
  # The Qt libraries stand on the -dev package of the same version, and on the packages of the Qt
  # CMake package and headers they were built against (a header rather than its folder, which
  # several packages may share), at least the version they ask for.
  set(qtdevDepends "${VADILANGUAGE_DEV_PACKAGE} (= ${PROJECT_VERSION})")
  get_target_property(qtIncludes Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  find_file(VADILANGUAGE_QT_WIDGET_HEADER QWidget HINTS ${qtIncludes} NO_DEFAULT_PATH)
  vadilanguage_depend_on_owners(qtdevDepends ${VADILANGUAGE_QTDEV_PACKAGE} ">= ${VADILANGUAGE_QT_MIN_VERSION}"
    ${Qt6Widgets_DIR}/Qt6WidgetsConfig.cmake ${VADILANGUAGE_QT_WIDGET_HEADER})
  list(JOIN qtdevDepends ", " CPACK_DEBIAN_QTDEV_PACKAGE_DEPENDS)
endif()

# lngtool extract runs xgettext, which no library of the program names.
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS gettext)

# Up to 1.0 the packages were libvadilanguage-dev with the visual classes and the bridge too, and
# vadilanguage with lngtool: the files that moved are taken over from those, so an upgrade installs
# the new packages over the old ones.
set(CPACK_DEBIAN_QTDEV_PACKAGE_REPLACES "libvadilanguage-dev (<< 1.1.0)")
set(CPACK_DEBIAN_QTDEV_PACKAGE_BREAKS "libvadilanguage-dev (<< 1.1.0)")
set(CPACK_DEBIAN_TOOLS_PACKAGE_REPLACES "vadilanguage (<< 1.1.0)")
set(CPACK_DEBIAN_TOOLS_PACKAGE_BREAKS "vadilanguage (<< 1.1.0)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vadilanguage)
set(CPACK_PACKAGE_VENDOR "VadiLanguage")
set(CPACK_PACKAGE_CONTACT "${VADILANGUAGE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Empty, so that the first line of each package's description below is its synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VADILANGUAGE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE vadilanguage)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(about "VadiLanguage writes plain INI language files into the published properties of
a running program's forms, so that its whole interface switches language at
once.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${VADILANGUAGE_DEV_PACKAGE})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "translate running forms from INI language files (development)
${about} This package holds the headers and static libraries of its class
library core, its translator component and the tooling library that checks and
updates language files, none of which needs Qt, with their CMake package
(find_package(VadiLanguage)), the CMake helpers that embed form descriptions,
copy and check language files, and pkg-config files.")

set(CPACK_DEBIAN_QTDEV_PACKAGE_NAME ${VADILANGUAGE_QTDEV_PACKAGE})
set(CPACK_DEBIAN_QTDEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_QTDEV_DESCRIPTION "translate running Qt 6 forms from INI language files (Qt development)
${about} This package holds the headers and static libraries of its visual
classes on Qt 6 Widgets and of the translator for plain Qt Widgets programs
(WidgetTranslator), with their CMake targets and pkg-config files.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${VADILANGUAGE_TOOLS_PACKAGE})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "translate running forms from INI language files (tools)
${about} This package holds lngtool, which extracts, checks and updates the
language files of a program against its forms and exchanges them with gettext
catalogues.")

include(CPack)
