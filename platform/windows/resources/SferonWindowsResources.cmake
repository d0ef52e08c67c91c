# SPDX-License-Identifier: Zlib
# A Windows program's resources, built with the MinGW resource compiler
# (windres) and linked into it: an icon, a VERSIONINFO and a manifest that
# makes it per-monitor DPI aware and gives its system message boxes the
# common controls of version 6. The demo uses it; the CMake package gives it
# to a user's program too (SferonConfig.cmake includes this file):
#
#   sferon_windows_resources(<target>
#     [VERSION <x.y.z>]         default: the calling project's version
#     [DESCRIPTION <text>]      default: the project's description, or the target's name
#     [PRODUCT <text>]          default: the project's name
#     [ICON <file.ico>]         default: Sferon's icon
#     [DPI_UNAWARE])            the manifest says "unaware": Windows scales the
#                               program as a bitmap, and the library leaves it so
#
# The package has it when it was built for Windows: a program built on
# more platforms calls it under if(WIN32). Texts are written into the .rc
# file as they are: no double quotes in them.
# Where the icon and the templates are, seen from every directory.
set_property(GLOBAL PROPERTY SFERON_WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(sferon_windows_resources target)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    return()
  endif()
  get_property(templates GLOBAL PROPERTY SFERON_WINDOWS_RESOURCES_DIR)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DPI_UNAWARE" "VERSION;DESCRIPTION;PRODUCT;ICON" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "sferon_windows_resources: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(version "${arg_VERSION}")
  if(NOT version)
    set(version "${PROJECT_VERSION}")
  endif()
  if(NOT version)
    set(version 0.0.0)
  endif()
  if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "sferon_windows_resources: VERSION ${version} is not up to four numbers")
  endif()
  string(REPLACE "." ";" parts "${version}")
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  string(REPLACE ";" "," SFERON_RC_VERSION_COMMAS "${parts}")
  string(REPLACE ";" "." SFERON_RC_VERSION_QUAD "${parts}")
  set(SFERON_RC_VERSION "${version}")
  get_target_property(SFERON_RC_NAME ${target} OUTPUT_NAME)
  if(NOT SFERON_RC_NAME)
    set(SFERON_RC_NAME ${target})
  endif()
  set(SFERON_RC_DESCRIPTION "${arg_DESCRIPTION}")
  if(NOT SFERON_RC_DESCRIPTION)
    set(SFERON_RC_DESCRIPTION "${PROJECT_DESCRIPTION}")
  endif()
  if(NOT SFERON_RC_DESCRIPTION)
    set(SFERON_RC_DESCRIPTION "${SFERON_RC_NAME}")
  endif()
  set(SFERON_RC_PRODUCT "${arg_PRODUCT}")
  if(NOT SFERON_RC_PRODUCT)
    set(SFERON_RC_PRODUCT "${PROJECT_NAME}")
  endif()
  # An assembly's name: letters, digits, dots, dashes and underscores.
  string(MAKE_C_IDENTIFIER "${SFERON_RC_PRODUCT}.${SFERON_RC_NAME}" SFERON_RC_MANIFEST_NAME)
  if(arg_DPI_UNAWARE)
    set(SFERON_RC_DPI_AWARE false)
    set(SFERON_RC_DPI_AWARENESS unaware)
  else()
    # Windows 10 1607 and later read dpiAwareness; older ones dpiAware
    # ("true/pm": per monitor on 8.1, system on 7).
    set(SFERON_RC_DPI_AWARE true/pm)
    set(SFERON_RC_DPI_AWARENESS "PerMonitorV2,PerMonitor")
  endif()
  set(SFERON_RC_ICON "${arg_ICON}")
  if(NOT SFERON_RC_ICON)
    set(SFERON_RC_ICON ${templates}/sferon.ico)
  endif()
  get_filename_component(SFERON_RC_ICON "${SFERON_RC_ICON}" ABSOLUTE)

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(SFERON_RC_MANIFEST ${dir}/${target}.manifest)
  configure_file(${templates}/Program.manifest.in ${SFERON_RC_MANIFEST} @ONLY)
  configure_file(${templates}/Program.rc.in ${dir}/${target}.rc @ONLY)

  # The toolchain's resource compiler; CMake's RC language is not needed,
  # since enabling a language is not possible inside a function.
  set(windres "${CMAKE_RC_COMPILER}")
  if(NOT windres)
    string(REGEX REPLACE "g\\+\\+(-posix)?$|gcc(-posix)?$|c\\+\\+$" "windres" guess "${CMAKE_CXX_COMPILER}")
    find_program(SFERON_WINDRES NAMES ${guess} windres)
    set(windres "${SFERON_WINDRES}")
  endif()
  if(NOT windres)
    message(FATAL_ERROR "sferon_windows_resources: no resource compiler (windres) found")
  endif()
  add_custom_command(OUTPUT ${dir}/${target}.res.o
    COMMAND ${windres} --input-format=rc --output-format=coff -i ${dir}/${target}.rc -o ${dir}/${target}.res.o
    DEPENDS ${dir}/${target}.rc ${SFERON_RC_MANIFEST} ${SFERON_RC_ICON}
    COMMENT "Resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/${target}.res.o)
endfunction()
