# SPDX-License-Identifier: Zlib
# Fails when an include goes against the layers. Every include of ours names
# its folder ("core/Runtime.h" from platform/, "view/Sferon.h" from the
# root), so the rule is a table: what the files under each folder may
# include, by path prefix. From the ground up:
#   vocabulary, text        the Win32 names as types and constants; code
#                           page 1250. They include nothing of ours.
#   geometry                the window-geometry model: pure, it includes
#                           nothing of ours but itself
#   matrix                  GL's matrices in floats, as the view's camera
#                           and the GL layer on WebGL both work them out:
#                           pure, it includes nothing of ours but itself
#   api                     the two names everything includes for Win32:
#                           they pick windows/ or coreapi/ and vocabulary/
#   core                    queue, timers, loop, the seam to a backend
#   null                    the headless backend
#   linux                   the table of Linux's backends, by name
#   sdl and its rooms       the SDL backend (sdl), with what it needs of X11
#                           (x11), Wayland (wayland), GL (gl), POSIX (posix)
#                           and its message box (box, box/x11). The box's
#                           style and layout are portable: they include no
#                           SDL and nothing of the box but each other
#   coreapi                 the Win32 and WGL calls, carried out on the core
#   vcl                     the class library, over the Win32 calls only,
#                           and what it asks of a platform (NativeWindow.h,
#                           Widgetset.h)
#   widgetset               that interface implemented on the core;
#                           nothing includes it
#   windows                 on Windows, that interface on Win32 itself, and
#                           the vocabulary and calls as <windows.h> has them
#   web                     in a web page: the browser backend, under the
#                           core (with the box's portable rules), its GL
#                           layer, and the process entry, which starts the
#                           application as widgetset does
#   view, demo, app         the program, over the class library
# Also: only the SDL backend's rooms include SDL, and a header installed
# for users includes only headers installed with it.
cmake_minimum_required(VERSION 3.16)

set(ground platform/vocabulary/ platform/text/ platform/api/ platform/geometry/ platform/matrix/)
set(win32 platform/api/Win32.h platform/api/Win32Types.h)
set(allowed_platform/vocabulary platform/vocabulary/ platform/api/Win32Types.h)
set(allowed_platform/text platform/text/)
set(allowed_platform/geometry platform/geometry/)
set(allowed_platform/matrix platform/matrix/)
set(allowed_platform/api platform/api/ platform/vocabulary/ platform/coreapi/Win32.h platform/windows/WindowsApi.h
    platform/windows/WindowsTypes.h)
set(allowed_platform/core ${ground} platform/core/)
set(sdl_rooms platform/sdl/ platform/x11/ platform/wayland/ platform/gl/ platform/box/ platform/posix/)
foreach(room ${sdl_rooms})
  string(REGEX REPLACE "/$" "" room ${room})
  set(allowed_${room} ${ground} platform/core/ ${sdl_rooms})
endforeach()
set(allowed_platform/null ${ground} platform/core/ platform/null/)
set(allowed_platform/linux ${ground} platform/core/ platform/null/ platform/sdl/SdlBackend.h)
set(allowed_platform/coreapi ${ground} platform/core/ platform/coreapi/)
set(allowed_platform/vcl ${ground} platform/vcl/)
set(allowed_platform/widgetset ${ground} platform/core/ platform/vcl/ platform/widgetset/)
set(allowed_platform/windows ${ground} platform/vcl/ platform/windows/)
set(allowed_view ${ground} platform/vcl/ view/)
set(allowed_demo ${allowed_view} demo/)
set(allowed_app platform/vcl/ demo/ app/)
# Files by path prefix that keep to a narrower rule than their folder's.
set(portable_box platform/box/BoxStyle. platform/box/BoxLayout.)
set(allowed_portable_box ${ground} ${portable_box})
set(allowed_platform/web ${ground} platform/core/ platform/web/ platform/null/NullBackend.h ${portable_box})
set(web_entry platform/web/WebProgram.)
set(allowed_web_entry ${ground} platform/core/Problems.h platform/vcl/Program.h platform/widgetset/CommandLine.h)
set(folders platform/vocabulary platform/text platform/geometry platform/matrix platform/api platform/core ${sdl_rooms}
            platform/null platform/linux platform/coreapi platform/vcl platform/widgetset platform/windows platform/web view demo
            app)
string(REGEX REPLACE "/;" ";" folders "${folders};")
string(REGEX REPLACE ";$" "" folders "${folders}")

# The headers installed for users: the list in cmake/SferonHeaders.cmake,
# handed over as PUBLIC_HEADERS (paths from the root, comma-separated).
string(REPLACE "," ";" public "${PUBLIC_HEADERS}")
if(NOT public)
  message(FATAL_ERROR "give the public headers as -DPUBLIC_HEADERS=...")
endif()

# The path from the root of what an include names: "core/Runtime.h" is
# platform/core/Runtime.h, "view/Sferon.h" is view/Sferon.h; "" when it is
# no file of ours.
function(path_of include out)
  set(found "")
  if(EXISTS ${ROOT}/platform/${include})
    set(found platform/${include})
  elseif(EXISTS ${ROOT}/${include} AND include MATCHES "^(view|demo|app)/")
    set(found ${include})
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(starts_with_any path prefixes out)
  set(hit FALSE)
  foreach(prefix ${prefixes})
    string(LENGTH ${prefix} n)
    string(SUBSTRING ${path} 0 ${n} head)
    if(head STREQUAL prefix)
      set(hit TRUE)
    endif()
  endforeach()
  set(${out} ${hit} PARENT_SCOPE)
endfunction()

set(bad "")
set(checked "")
foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(f ${sources})
    list(APPEND checked ${f})
    set(rule ${folder})
    starts_with_any(${f} "${portable_box}" portable)
    if(portable)
      set(rule portable_box)
    endif()
    starts_with_any(${f} "${web_entry}" entry)
    if(entry)
      set(rule web_entry)
    endif()
    file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" include "${line}")
      starts_with_any(${f} "${sdl_rooms}" in_sdl_room)
      if(include MATCHES "^SDL" AND (portable OR NOT in_sdl_room))
        list(APPEND bad "${f}: ${include}: SDL outside the SDL backend's rooms, or in the box's portable part")
      endif()
      if(line MATCHES "<")
        continue()
      endif()
      path_of(${include} to)
      if("${to}" STREQUAL "")
        list(APPEND bad "${f}: ${include}: names no folder of ours")
        continue()
      endif()
      starts_with_any(${to} "${allowed_${rule}}" ok)
      if(NOT ok)
        list(APPEND bad "${f}: ${include}: ${rule} must not include ${to}")
      endif()
      if(f IN_LIST public AND NOT to IN_LIST public AND NOT to IN_LIST win32)
        list(APPEND bad "${f}: ${include}: a public header includes one that is not installed")
      endif()
    endforeach()
  endforeach()
endforeach()

# The public headers are installed side by side: no two may share a name.
set(names "")
foreach(path ${public})
  get_filename_component(name ${path} NAME)
  if(name IN_LIST names)
    list(APPEND bad "${path}: two public headers are named ${name}")
  endif()
  list(APPEND names ${name})
endforeach()

if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "includes against the layers:\n${bad}")
endif()
list(LENGTH checked count)
message(STATUS "layering ok: ${count} files checked")
