# Fails when an include goes against the layers. Calls go one way:
#   app, demo -> view -> platform/vcl -> platform/win32 -> platform/core
#     -> a backend (platform/sdl, platform/null) -> SDL and OpenGL
# so that:
#   - only platform/sdl includes SDL;
#   - platform/core and the backends include nothing of platform/vcl and of
#     the Win32 calls, only the Win32 vocabulary;
#   - platform/win32 includes nothing of platform/vcl;
#   - the portable platform (vcl, win32, core) includes no backend;
#   - app, view and demo include neither platform/core nor a backend;
#   - a header installed for users includes only headers installed with it.
# Includes are short names ("Forms.h", or "sdl/SdlState.h"); each name is
# mapped to its folder by globbing the folders.
cmake_minimum_required(VERSION 3.16)
set(platform ${ROOT}/platform)
set(layers vcl win32 core sdl null)
foreach(layer ${layers})
  file(GLOB names RELATIVE ${platform}/${layer} ${platform}/${layer}/*.h)
  set(headers_${layer} ${names})
endforeach()
foreach(top app view demo)
  file(GLOB names RELATIVE ${ROOT}/${top} ${ROOT}/${top}/*.h)
  set(headers_${top} ${names})
endforeach()
# A short name must say which folder it is from.
set(all_names "")
foreach(folder ${layers} app view demo)
  list(APPEND all_names ${headers_${folder}})
endforeach()
set(seen "")
foreach(name ${all_names})
  if(name IN_LIST seen)
    message(FATAL_ERROR "two folders hold a header named ${name}")
  endif()
  list(APPEND seen ${name})
endforeach()
# The Win32 names that are plain types, constants and records, no calls.
set(vocabulary Win32Types.h Messages.h)
# The headers installed for users: the list in cmake/SferonHeaders.cmake,
# handed over as PUBLIC_HEADERS (paths from the root, comma-separated).
string(REPLACE "," ";" public_paths "${PUBLIC_HEADERS}")
set(public "")
foreach(path ${public_paths})
  string(REGEX REPLACE "^platform/" "" path ${path})
  list(APPEND public ${path})
endforeach()
if(NOT public)
  message(FATAL_ERROR "give the public headers as -DPUBLIC_HEADERS=...")
endif()

# The folder ("vcl", "core", "view", ...) that holds an included header, or
# "" for one of no folder of ours (system and library headers).
function(folder_of include out)
  get_filename_component(name ${include} NAME)
  set(found "")
  foreach(folder ${layers} app view demo)
    if(name IN_LIST headers_${folder})
      set(found ${folder})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# What each folder must not include: a folder, or "win32-api" for the Win32
# headers other than the vocabulary.
set(forbidden_core vcl win32-api sdl null)
set(forbidden_sdl vcl win32-api null)
set(forbidden_null vcl win32-api sdl)
set(forbidden_win32 vcl sdl null)
set(forbidden_vcl sdl null)
set(forbidden_app core sdl null)
set(forbidden_view core sdl null)
set(forbidden_demo core sdl null)

set(bad "")
foreach(folder ${layers} app view demo)
  if(folder IN_LIST layers)
    set(dir ${platform}/${folder})
  else()
    set(dir ${ROOT}/${folder})
  endif()
  file(GLOB_RECURSE sources ${dir}/*.h ${dir}/*.cpp)
  foreach(f ${sources})
    list(APPEND checked ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(file_name ${f} NAME)
    set(is_public FALSE)
    if("${folder}/${file_name}" IN_LIST public)
      set(is_public TRUE)
    endif()
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" include "${line}")
      if(include MATCHES "^(SDL|sdl/)" AND NOT folder STREQUAL "sdl")
        list(APPEND bad "${f}: ${include}: SDL outside platform/sdl")
      endif()
      if(line MATCHES "<")
        continue()
      endif()
      folder_of(${include} to)
      if(to STREQUAL "")
        continue()
      endif()
      set(kind ${to})
      get_filename_component(name ${include} NAME)
      if(to STREQUAL "win32" AND NOT name IN_LIST vocabulary)
        set(kind win32-api)
      endif()
      if(kind IN_LIST forbidden_${folder})
        list(APPEND bad "${f}: ${include}: ${folder} must not include ${kind}")
      endif()
      if(is_public AND NOT "${to}/${name}" IN_LIST public)
        list(APPEND bad "${f}: ${include}: a public header includes one that is not installed")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "includes against the layers:\n${bad}")
endif()
list(LENGTH checked count)
message(STATUS "layering ok: ${count} files checked")
