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

# The form-text parser is the largest code a program runs before its first
# frame. It catches nothing, and what it holds is its own: compiled without
# cleanups for exceptions, its error still reaches the form reader's catch,
# and only the parser's own partial results are left unfreed.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/vcl/FormText.cpp PROPERTIES COMPILE_OPTIONS -fignore-exceptions)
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
#   that wait are Asyncify's), the page itself from our shell
#   (web/shell.html), as it is (minifying it needs a tool Debian does not
#   package), and the browser's hint to compile the script as it loads
#   (web/compile-hints.js).
add_library(sferon_web_options INTERFACE)
set_target_properties(sferon_web_options PROPERTIES EXPORT_NAME web_options)
# Asyncify instruments every function from which a wait may be reached,
# and takes an indirect call for one that may wait: so everything that
# allocates (operator new may call a new-handler) and everything with a
# cleanup for an exception (emscripten's exceptions go through the page's
# JavaScript) is made larger and slower, the start-up's code included.
# Left out: code that calls nothing of a program's, and so never waits:
# allocation, the C++ runtime's type and exception work, strings, number
# formatting, our form-text parser, our GL layer.
set(SFERON_WEB_NEVER_WAITS "operator*new*" "__cxa_*" "__cxxabiv1::*" "__dynamic_cast*"
  "std::__2::basic_string*" "std::__2::to_string*" "std::__2::__throw_*" "printf_core*" "*snprintf*"
  "platform::formtext::*" "platform::formvalue::*" "platform::webgl::*")
string(REPLACE ";" "," SFERON_WEB_NEVER_WAITS "${SFERON_WEB_NEVER_WAITS}")
set(SFERON_WEB_COMPILE_OPTIONS -fexceptions)
set(SFERON_WEB_LINK_OPTIONS -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  -sASYNCIFY_IMPORTS=[sferon_wait,sferon_dialog] -sASYNCIFY_REMOVE=[${SFERON_WEB_NEVER_WAITS}])
target_compile_options(sferon_web_options INTERFACE ${SFERON_WEB_COMPILE_OPTIONS})
target_link_options(sferon_web_options INTERFACE ${SFERON_WEB_LINK_OPTIONS}
  "SHELL:--js-library $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/page.js>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/sferon/web/page.js>"
  "SHELL:--shell-file $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/sferon/web/shell.html>"
  "SHELL:--extern-pre-js $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/compile-hints.js>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_DATADIR}/sferon/web/compile-hints.js>")
# A program is linked again when the page's side, the shell or the hints change.
set_property(TARGET sferon_web_options PROPERTY INTERFACE_LINK_DEPENDS
  $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/web/page.js;${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html;${CMAKE_CURRENT_SOURCE_DIR}/web/compile-hints.js>)
target_link_libraries(sferon_platform PUBLIC sferon_web_options)
# The same options for sferon.pc (SferonInstall.cmake), which names the
# page's script and shell where they are installed.
set_property(GLOBAL PROPERTY SFERON_WEB_COMPILE_OPTIONS ${SFERON_WEB_COMPILE_OPTIONS})
set_property(GLOBAL PROPERTY SFERON_WEB_LINK_OPTIONS ${SFERON_WEB_LINK_OPTIONS})
