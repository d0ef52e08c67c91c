# Fails when a file outside the SDL backend includes an SDL header, or when
# the view or the demo reaches into the backend directly.
file(GLOB_RECURSE sources
  ${ROOT}/app/* ${ROOT}/view/* ${ROOT}/demo/* ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/platform/*/*.h ${ROOT}/platform/*/*.cpp
  ${ROOT}/platform/null/*)
list(FILTER sources EXCLUDE REGEX "/platform/sdl/")
set(bad "")
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|sdl/)")
  if(lines)
    list(APPEND bad "${f}: ${lines}")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "SDL reached outside platform/sdl:\n${bad}")
endif()
list(LENGTH sources count)
message(STATUS "layering ok: ${count} files checked")
