# SPDX-License-Identifier: Zlib
# sferon-demo links none of the libraries that only the text of its message
# boxes needs: the boxes load SDL_ttf and fontconfig when the first one
# opens (platform/box/BoxTextLibraries.h). A NEEDED entry for either
# would have the loader map it, and FreeType, HarfBuzz, GLib and the rest
# with it, at every start of the program, box or no box.
# Arguments: DEMO, READELF.
cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND ${READELF} -d ${DEMO} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${DEMO} failed:\n${out}\n${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${out}")
list(TRANSFORM needed REPLACE "^.*\\[([^]]+)\\]$" "\\1")
# Read as meant: SDL itself is linked.
if(NOT "libSDL2-2.0.so.0" IN_LIST needed)
  message(FATAL_ERROR "no NEEDED entry for SDL read from ${DEMO}:\n${out}")
endif()

set(linked "")
foreach(soname ${needed})
  if(soname MATCHES "^lib(SDL2_ttf|fontconfig)[-.]")
    list(APPEND linked ${soname})
  endif()
endforeach()
if(linked)
  message(FATAL_ERROR "${DEMO} links ${linked}, which only the message boxes use and load when they "
                      "need it: linked, it is loaded at every start. Its NEEDED entries: ${needed}")
endif()
message(STATUS "sferon-demo needs ${needed}: no library of the boxes' text")
