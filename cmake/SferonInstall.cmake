# SPDX-License-Identifier: Zlib
# `make install` puts the view where find_package(Sferon) and pkg-config
# find it: the libraries, the public headers under include/sferon (the list
# is in SferonHeaders.cmake), the CMake package with the target
# Sferon::sferon, and sferon.pc; and the same for the test harness,
# Sferon::testing and sferon-testing.pc.
include(CMakePackageConfigHelpers)

set(SFERON_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Sferon)
set(SFERON_INSTALLED_TARGETS sferon_public sferon sferon_platform)
if(SFERON_ON_WEB)
  list(APPEND SFERON_INSTALLED_TARGETS sferon_web_options)
endif()
install(TARGETS ${SFERON_INSTALLED_TARGETS} EXPORT SferonTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${SFERON_INSTALLED_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sferon)
install(EXPORT SferonTargets NAMESPACE Sferon:: DESTINATION ${SFERON_CMAKE_DIR})
# In a web page a program is made a page from our page's shell, with the
# page's side of the backend; the link options of Sferon::sferon name them
# where they are installed.
if(SFERON_ON_WEB)
  install(FILES platform/web/shell.html platform/web/page.js platform/web/compile-hints.js
    DESTINATION ${CMAKE_INSTALL_DATADIR}/sferon/web)
endif()
# sferon_gui_program() for a user's program.
install(FILES cmake/SferonProgram.cmake DESTINATION ${SFERON_CMAKE_DIR})
# On Windows, sferon_windows_resources() for a user's program, with the
# icon and templates it writes the resources from; and the toolchain file
# the package was built with, for building a program on it.
if(SFERON_ON_WINDOWS)
  install(FILES cmake/toolchain-mingw64.cmake DESTINATION ${SFERON_CMAKE_DIR})
  install(FILES platform/windows/resources/SferonWindowsResources.cmake platform/windows/resources/sferon.ico
    platform/windows/resources/Program.rc.in platform/windows/resources/Program.manifest.in
    DESTINATION ${SFERON_CMAKE_DIR}/windows-resources)
endif()
# The test harness, for users' own tests: Sferon::testing, its headers
# beside the view's, and sferon-testing.pc. A package of its own within
# Sferon's, which SferonConfig.cmake takes in when it is there.
if(SFERON_BUILD_HARNESS)
  install(TARGETS sferon_testing_public sferon_testing sferon_testing_images EXPORT SferonTestingTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${SFERON_INSTALLED_TESTING_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sferon)
  install(EXPORT SferonTestingTargets NAMESPACE Sferon:: DESTINATION ${SFERON_CMAKE_DIR})
endif()
configure_package_config_file(cmake/SferonConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/SferonConfig.cmake
  INSTALL_DESTINATION ${SFERON_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/SferonConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/SferonConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/SferonConfigVersion.cmake
  DESTINATION ${SFERON_CMAKE_DIR})

# The .pc files find their prefix from where they lie (${pcfiledir}, which
# pkg-config sets), so that an installed tree works wherever it is: under
# the prefix `cmake --install --prefix` chose only at install time, moved
# elsewhere, or unpacked from the Debian package into a folder. Only an
# absolute libdir fixes their place apart from the prefix; they then name
# the prefix of the install, written at install time. ("\${...}" below is
# the install script's, expanded there; "\\\${...}" is kept for the .pc.)
set(SFERON_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${SFERON_PC_DIR}")
  set(SFERON_PC_PREFIX "\${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH SFERON_PC_UP /${SFERON_PC_DIR} /)
  string(REGEX REPLACE "/$" "" SFERON_PC_UP "${SFERON_PC_UP}")
  set(SFERON_PC_PREFIX "\\\${pcfiledir}/${SFERON_PC_UP}")
endif()
foreach(dir LIBDIR INCLUDEDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(SFERON_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(SFERON_PC_${dir} "\\\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
# What the platform layer links: on Linux the packages of its backend (not
# SDL_ttf or fontconfig, which its message boxes load when they first need
# them), on Windows the system's import libraries (and -static, as the
# CMake package gives it); in a web page the compile and link options that
# Sferon::sferon gives (web/Web.cmake), with the page's script and shell as
# installed.
set(SFERON_PC_SYSTEM_CFLAGS "")
if(SFERON_ON_WINDOWS)
  set(SFERON_PC_REQUIRES "")
  set(SFERON_PC_SYSTEM_LIBS " -lglu32 -lopengl32 -lgdi32 -luser32 -lshell32 -static")
elseif(SFERON_ON_WEB)
  set(SFERON_PC_REQUIRES "")
  get_property(compile_options GLOBAL PROPERTY SFERON_WEB_COMPILE_OPTIONS)
  get_property(link_options GLOBAL PROPERTY SFERON_WEB_LINK_OPTIONS)
  string(REPLACE ";" " " compile_options "${compile_options}")
  string(REPLACE ";" " " link_options "${link_options}")
  set(SFERON_PC_SYSTEM_CFLAGS " ${compile_options}")
  set(SFERON_PC_SYSTEM_LIBS " ${link_options} --js-library ${SFERON_PC_DATADIR}/sferon/web/page.js"
    " --shell-file ${SFERON_PC_DATADIR}/sferon/web/shell.html"
    " --extern-pre-js ${SFERON_PC_DATADIR}/sferon/web/compile-hints.js")
  string(CONCAT SFERON_PC_SYSTEM_LIBS ${SFERON_PC_SYSTEM_LIBS})
else()
  set(SFERON_PC_REQUIRES "gl glu sdl2 x11 wayland-client")
  set(SFERON_PC_SYSTEM_LIBS "")
endif()
set(SFERON_PC_FILES sferon)
if(SFERON_BUILD_HARNESS)
  list(APPEND SFERON_PC_FILES sferon-testing)
endif()
foreach(pc ${SFERON_PC_FILES})
  install(CODE "
    set(prefix \"${SFERON_PC_PREFIX}\")
    set(libdir \"${SFERON_PC_LIBDIR}\")
    set(includedir \"${SFERON_PC_INCLUDEDIR}\")
    set(version \"${PROJECT_VERSION}\")
    set(requires \"${SFERON_PC_REQUIRES}\")
    set(system_libs \"${SFERON_PC_SYSTEM_LIBS}\")
    set(system_cflags \"${SFERON_PC_SYSTEM_CFLAGS}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in\" \"${PROJECT_BINARY_DIR}/${pc}.pc\" @ONLY)
  ")
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${SFERON_PC_DIR})
endforeach()
