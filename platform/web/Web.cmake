# SPDX-License-Identifier: Zlib
# The platform layer in a web page, built with emscripten: the portable
# parts and our own core as on Linux, with the browser backend (web/) in
# place of SDL, and GL 1.1's immediate mode of our own on WebGL (web/gl)
# in place of the system's GL and GLU. The process entry is web/'s.
set(SFERON_PLATFORM_SOURCES "")
foreach(layer vocabulary text geometry matrix core null coreapi vcl widgetset web web/gl)
  file(GLOB layer_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  list(APPEND SFERON_PLATFORM_SOURCES ${layer_sources})
endforeach()
list(REMOVE_ITEM SFERON_PLATFORM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/widgetset/ProgramEntry.cpp)
# The message box's portable rules (its buttons and keys) are the same.
list(APPEND SFERON_PLATFORM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/box/BoxStyle.cpp)

add_library(sferon_platform STATIC ${SFERON_PLATFORM_SOURCES})
set_target_properties(sferon_platform PROPERTIES EXPORT_NAME platform)
sferon_warnings(sferon_platform)
target_compile_features(sferon_platform PUBLIC cxx_std_17)
target_include_directories(sferon_platform PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
# What every program on the view needs, compiling and linking, in a target
# of its own that both the view's targets carry (Sferon::sferon takes the
# libraries in link-only, which would leave these out):
#   exceptions caught (emscripten leaves them uncaught unless asked);
#   Asyncify, so that the message loop and the modal boxes block as they
#   do elsewhere while the browser has its turn;
#   WebGL 1, the memory growing as it must, the exit code kept for the
#   page, the page's side of the backend (web/page.js, whose two calls
#   that wait are Asyncify's), and the page itself from our shell
#   (web/shell.html), as it is (minifying it needs a tool Debian does not
#   package).
add_library(sferon_web_options INTERFACE)
set_target_properties(sferon_web_options PROPERTIES EXPORT_NAME web_options)
set(SFERON_WEB_COMPILE_OPTIONS -fexceptions)
set(SFERON_WEB_LINK_OPTIONS -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  -sASYNCIFY_IMPORTS=[sferon_wait,sferon_dialog])
target_compile_options(sferon_web_options INTERFACE ${SFERON_WEB_COMPILE_OPTIONS})
target_link_options(sferon_web_options INTERFACE ${SFERON_WEB_LINK_OPTIONS}
  "SHELL:--js-library $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/page.js>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/sferon/web/page.js>"
  "SHELL:--shell-file $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/sferon/web/shell.html>")
# A program is linked again when the page's side or the shell changes.
set_property(TARGET sferon_web_options PROPERTY INTERFACE_LINK_DEPENDS
  $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/page.js;${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html>)
target_link_libraries(sferon_platform PUBLIC sferon_web_options)
# The same options for sferon.pc (SferonInstall.cmake), which names the
# page's script and shell where they are installed.
set_property(GLOBAL PROPERTY SFERON_WEB_COMPILE_OPTIONS ${SFERON_WEB_COMPILE_OPTIONS})
set_property(GLOBAL PROPERTY SFERON_WEB_LINK_OPTIONS ${SFERON_WEB_LINK_OPTIONS})
