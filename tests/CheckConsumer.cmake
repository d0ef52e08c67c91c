# Installs the view into a fresh prefix and builds the cube example against
# it with find_package(Sferon), as another project would.
set(prefix ${BINARY}/consumer/prefix)
set(build ${BINARY}/consumer/build)
file(REMOVE_RECURSE ${BINARY}/consumer)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/examples/cube -B ${build}
  -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build failed:\n${out}\n${err}")
endif()
if(NOT EXISTS ${build}/sferon-cube)
  message(FATAL_ERROR "no sferon-cube was built")
endif()
message(STATUS "built ${build}/sferon-cube against ${prefix}")
