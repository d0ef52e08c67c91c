# SPDX-License-Identifier: Zlib
# sferon_gui_program(<target>): on Windows, makes a program of one's own a
# GUI program (the Windows GUI subsystem: no console window opens with
# it); built with emscripten, a web page (NAME.html with its .js and
# .wasm); elsewhere it does nothing, so that one CMakeLists.txt builds on
# every system. The CMake package gives it (SferonConfig.cmake includes
# this file), and so does the tree taken in with add_subdirectory.
#
# A GUI program has no console: what it writes to standard output and
# error is seen only where its caller gives it somewhere to go (a
# terminal under Wine, a redirection). Leave it a console program to see
# them in a Windows console.
function(sferon_gui_program target)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
  endif()
endfunction()
