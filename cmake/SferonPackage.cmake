# SPDX-License-Identifier: Zlib
# The Debian package `sferon` (make package): whatever `make install`
# installs (the view's and the harness's static libraries, their public
# headers, CMake package and pkg-config files, and sferon-demo), under
# /usr, with Debian's copyright file and changelog beside them, and the
# user guide, the examples and sferon-demo's manual page.
#
#   cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build/package && cd build/package && cpack -G DEB
#
# scripts/build-package.sh does just that. The version is project()'s.
include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)

set(SFERON_PACKAGE_NAME sferon)
set(SFERON_PACKAGE_MAINTAINER "The Sferon developers <sferon@example.org>" CACHE STRING
  "The Maintainer of the Debian package (\"Name <mail>\"); a distributor names themselves")
set(SFERON_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SFERON_PACKAGE_NAME})
set(SFERON_PACKAGE_FILES ${PROJECT_BINARY_DIR}/package)

# The copyright file and the changelog, compressed as Debian wants it:
# at the most, and with no name or time in the gzip header (-n), so that
# the same changelog gives the same bytes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
sferon_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${SFERON_PACKAGE_FILES}/copyright Sferon Zlib)
sferon_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${SFERON_PACKAGE_FILES}/changelog
  ${SFERON_PACKAGE_NAME} "${SFERON_PACKAGE_MAINTAINER}")
execute_process(COMMAND gzip -9 -n -c ${SFERON_PACKAGE_FILES}/changelog
  OUTPUT_FILE ${SFERON_PACKAGE_FILES}/changelog.gz RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the package's changelog")
endif()
install(FILES ${SFERON_PACKAGE_FILES}/copyright ${SFERON_PACKAGE_FILES}/changelog.gz
  DESTINATION ${SFERON_PACKAGE_DOC_DIR})
# The user guide, the examples and sferon-demo's manual page.
include(${CMAKE_CURRENT_LIST_DIR}/SferonUserDocs.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SFERON_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SFERON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reusable OpenGL view window for C++ programs, with a demo")
set(CPACK_PACKAGE_DESCRIPTION
  "Sferon is a form class, TSferon, for C++ programs on the Linux desktop:\n\
derive a window from it and draw a scene, and it gives an OpenGL surface\n\
with a camera that orbits the origin, turned, panned and zoomed with the\n\
mouse. It runs on X11 and Wayland through SDL2.\n\
.\n\
This package holds the static libraries, headers, CMake package\n\
(find_package(Sferon)) and pkg-config files (sferon, sferon-testing) of\n\
the view and of its headless test harness, and the demo sferon-demo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed programs carry no symbol table (lintian: an error otherwise).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture is dpkg's own (dpkg --print-architecture), CPack's
# default. dpkg-shlibdeps names the packages of the demo's shared libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries are static: a program built on them links what they link,
# through the files that SferonConfig.cmake and the .pc files name. These
# are the packages of those files: GL (libOpenGL and libGLX through CMake's
# FindOpenGL, gl.pc) and GLU, SDL2, X11, wayland-client, pkg-config (which
# SferonConfig.cmake uses for wayland-client), and libpng with the zlib it
# links for the harness. Then the runtime packages of what the backend
# loads by soname only when it needs it, in sferon-demo and in a program
# built on the libraries alike, which dpkg-shlibdeps cannot see: SDL_ttf
# and fontconfig for the message boxes' text (at the versions
# dpkg-shlibdeps asked for when the demo linked them, for the same
# functions), and libGL and Mesa's GLX vendor library (or another GLX
# vendor's, as libglx0 itself allows) for the GL warm-up, which loads them
# before GLX would. The package's test checks the list against what a
# program's link names and what the demo loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libgl-dev, libglx-dev, libopengl-dev, libglu1-mesa-dev, libsdl2-dev, libx11-dev, libwayland-dev, libpng-dev, zlib1g-dev, pkgconf, libsdl2-ttf-2.0-0 (>= 2.0.15), libfontconfig1 (>= 2.12.6), libgl1, libglx-mesa0 | libglx-vendor")
# The message boxes draw their text with the DejaVu font when fontconfig
# finds it; without one they write it to standard error instead.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
