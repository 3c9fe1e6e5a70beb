# Debian packages with CPack, from this build (./run package, or cpack --config CPackConfig.cmake in
# the build folder): libvadilanguage-dev with the headers, the static libraries, the CMake package
# and the pkg-config files, and vadilanguage with lngtool, once the build has the tool. The
# dependencies are computed: dpkg-shlibdeps reads them off the programs, and the -dev package
# depends on the Debian packages that hold the Qt files this build found.
set(VADILANGUAGE_DEV_PACKAGE libvadilanguage-dev)
set(VADILANGUAGE_RUNTIME_PACKAGE vadilanguage)
set(VADILANGUAGE_PACKAGE_MAINTAINER "VadiLanguage maintainers <vadilanguage@example.com>")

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

set(components dev)
if(TARGET lngtool)
  list(APPEND components runtime)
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

# What the -dev package needs besides itself: the Debian packages of the Qt CMake package and
# headers that the visual library was built against, at least the version it asks for.
find_program(DPKG_QUERY dpkg-query)
set(devDepends)
if(TARGET vadilanguage_visual)
  # A header rather than its folder, which several packages may share.
  get_target_property(qtIncludes Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  find_file(VADILANGUAGE_QT_WIDGET_HEADER QWidget HINTS ${qtIncludes} NO_DEFAULT_PATH)
  set(qtPackages)
  foreach(file ${Qt6Widgets_DIR}/Qt6WidgetsConfig.cmake ${VADILANGUAGE_QT_WIDGET_HEADER})
    vadilanguage_debian_package_of(${file} owner)
    if(owner)
      list(APPEND qtPackages ${owner})
    elseif(DPKG_QUERY)
      message(WARNING "${file} is in no Debian package: ${VADILANGUAGE_DEV_PACKAGE} will not depend on it")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES qtPackages)
  foreach(owner IN LISTS qtPackages)
    list(APPEND devDepends "${owner} (>= ${VADILANGUAGE_QT_MIN_VERSION})")
  endforeach()
endif()
# The same for what the static translator links: libfmt's CMake package and ICU's headers.
find_file(VADILANGUAGE_ICU_PLURAL_HEADER unicode/plurrule.h HINTS ${ICU_INCLUDE_DIR} NO_DEFAULT_PATH)
foreach(file ${fmt_DIR}/fmt-config.cmake ${VADILANGUAGE_ICU_PLURAL_HEADER})
  vadilanguage_debian_package_of(${file} owner)
  if(owner)
    list(APPEND devDepends "${owner}")
  elseif(DPKG_QUERY)
    message(WARNING "${file} is in no Debian package: ${VADILANGUAGE_DEV_PACKAGE} will not depend on it")
  endif()
endforeach()
if(TARGET lngtool)
  # The CMake package names the installed lngtool.
  list(APPEND devDepends "${VADILANGUAGE_RUNTIME_PACKAGE} (= ${PROJECT_VERSION})")
endif()
list(JOIN devDepends ", " CPACK_DEBIAN_DEV_PACKAGE_DEPENDS)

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

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${VADILANGUAGE_DEV_PACKAGE})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "translate running Qt 6 forms from INI language files (development)
VadiLanguage writes plain INI language files into the published properties of
a running program's forms, so that its whole interface switches language at
once. This package holds the headers and static libraries of its class library
core, its visual classes on Qt 6 Widgets and its translator component, with
their CMake package (find_package(VadiLanguage)), the CMake helpers that embed
form descriptions and copy language files, and pkg-config files.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${VADILANGUAGE_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "translate running Qt 6 forms from INI language files (tools)
VadiLanguage writes plain INI language files into the published properties of
a running program's forms, so that its whole interface switches language at
once. This package holds lngtool, which checks, extracts and updates the
language files of a program against its form descriptions.")

include(CPack)
