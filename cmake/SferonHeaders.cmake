# SPDX-License-Identifier: Zlib
# Which headers a user's view sees.
#
# Our own sources include every header by its path in the tree
# ("vcl/Forms.h", from platform/; "view/Sferon.h", from the root), which the
# view and platform targets carry for the build only. A view of one's own
# includes only the public ones, as <sferon/Forms.h>: they are installed,
# side by side, to include/sferon, their includes of each other turned into
# short names on the way, and in the build tree they are copied the same
# way to ${SFERON_BUILD_INCLUDE_DIR}/sferon for consumers
# that take the source tree in with add_subdirectory. Only Sferon::sferon
# carries that folder, and it takes the libraries in link-only, so that
# none of the tree's folders reaches a user: no translation unit sees both a
# copy and its original (their #pragma once would not know they are one).
include(GNUInstallDirs)

# The public headers, the one list of them.
set(SFERON_PUBLIC_HEADERS
  view/Sferon.h
  platform/vcl/Classes.h
  platform/vcl/Dialogs.h
  platform/vcl/ExtCtrls.h
  platform/vcl/FormClass.h
  platform/vcl/Forms.h
  platform/vcl/Graphics.h
  platform/vcl/Program.h
  platform/vcl/SysUtils.h
  platform/vcl/Vcl.h
  platform/vocabulary/Messages.h
  platform/vocabulary/Win32Types.h
  platform/coreapi/Win32.h)
# On Windows the vocabulary and the calls are the system's (<windows.h>):
# the files behind "api/Win32Types.h" and "api/Win32.h" there, installed
# under those names.
if(SFERON_ON_WINDOWS)
  list(TRANSFORM SFERON_PUBLIC_HEADERS REPLACE "^platform/vocabulary/Win32Types\\.h$"
    "platform/windows/WindowsTypes.h")
  list(TRANSFORM SFERON_PUBLIC_HEADERS REPLACE "^platform/coreapi/Win32\\.h$" "platform/windows/WindowsApi.h")
endif()
set(SFERON_INSTALLED_NAME_platform/windows/WindowsTypes.h Win32Types.h)
set(SFERON_INSTALLED_NAME_platform/windows/WindowsApi.h Win32.h)

# The test harness's public headers, installed with its library
# (Sferon::testing) beside the view's, so that they include each other by
# their short names in either place.
set(SFERON_TESTING_HEADERS
  testing/Testing.h
  testing/TestImage.h
  testing/ImageCompare.h
  testing/PngFile.h)

set(SFERON_BUILD_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
foreach(kind PUBLIC TESTING)
  set(SFERON_INSTALLED_${kind}_HEADERS "")
  foreach(header ${SFERON_${kind}_HEADERS})
    get_filename_component(name ${header} NAME)
    if(DEFINED SFERON_INSTALLED_NAME_${header})
      set(name ${SFERON_INSTALLED_NAME_${header}})
    endif()
    # "vcl/Forms.h" becomes "Forms.h": the copies sit in one folder.
    file(READ ${header} text)
    string(REGEX REPLACE "(#include \")[a-z0-9]+/([A-Za-z0-9]+\\.h\")" "\\1\\2" text "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(CONFIGURE OUTPUT ${SFERON_BUILD_INCLUDE_DIR}/sferon/${name} CONTENT "${text}" @ONLY)
    list(APPEND SFERON_INSTALLED_${kind}_HEADERS ${SFERON_BUILD_INCLUDE_DIR}/sferon/${name})
  endforeach()
endforeach()
set(SFERON_INSTALLED_HEADERS ${SFERON_INSTALLED_PUBLIC_HEADERS})

# <sferon/Version.h>: the version of project(), for #if in a user's code.
set(SFERON_VERSION_PATCH ${PROJECT_VERSION_PATCH})
if(SFERON_VERSION_PATCH STREQUAL "")
  set(SFERON_VERSION_PATCH 0)
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.h.in ${SFERON_BUILD_INCLUDE_DIR}/sferon/Version.h @ONLY)
list(APPEND SFERON_INSTALLED_HEADERS ${SFERON_BUILD_INCLUDE_DIR}/sferon/Version.h)

# A header that left the list must not linger in the build tree's copy.
file(GLOB copied ${SFERON_BUILD_INCLUDE_DIR}/sferon/*)
list(REMOVE_ITEM copied ${SFERON_INSTALLED_HEADERS} ${SFERON_INSTALLED_TESTING_HEADERS})
if(copied)
  file(REMOVE ${copied})
endif()
