# SPDX-License-Identifier: Zlib
# Builds the cube example as another project would:
#   MODE=install       against an installed view, with find_package(Sferon);
#                      also builds the cube's test on the installed harness
#                      (Sferon::testing) and runs it, and each other
#                      example (point cloud, shaders, overlay) with its test
#   MODE=pkg-config    against an installed view, with pkg-config alone; also
#                      compiles each installed header on its own, builds
#                      the cube's test with sferon-testing.pc, and checks
#                      the version the headers and sferon.pc give
#   MODE=subdirectory  with the view's source tree taken in by
#                      add_subdirectory; its install must add none of our
#                      files to the other project's prefix
if(NOT MODE)
  set(MODE install)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

if(MODE STREQUAL "subdirectory")
  set(build ${BINARY}/consumer-subdirectory)
  set(prefix ${build}-prefix)
  file(REMOVE_RECURSE ${build} ${prefix})
  run(configure ${CMAKE_COMMAND} -S ${SOURCE}/tests/consumer -B ${build} -DSFERON_SOURCE=${SOURCE})
  run(build ${CMAKE_COMMAND} --build ${build} -j ${jobs} --target sferon-cube sferon_consumer_headers)
  if(NOT EXISTS ${build}/cube/sferon-cube)
    message(FATAL_ERROR "no sferon-cube was built")
  endif()
  if(EXISTS ${build}/sferon/app OR EXISTS ${build}/sferon/tests)
    message(FATAL_ERROR "a project that takes the view in should not get its demo and tests")
  endif()
  run(install ${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
  file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
  if(NOT installed STREQUAL "bin/sferon-cube")
    message(FATAL_ERROR "the other project's install should hold only its own bin/sferon-cube, not:\n${installed}")
  endif()
  message(STATUS "built ${build}/cube/sferon-cube with add_subdirectory; its install holds only it")
  return()
endif()

set(root ${BINARY}/consumer-${MODE})
set(prefix ${root}/prefix)
set(build ${root}/build)
file(REMOVE_RECURSE ${root})
run(install ${CMAKE_COMMAND} --install ${BINARY} --prefix ${prefix})

if(MODE STREQUAL "pkg-config")
  find_program(pkg_config pkg-config REQUIRED)
  file(GLOB_RECURSE pc ${prefix}/sferon.pc)
  if(NOT pc)
    message(FATAL_ERROR "no sferon.pc was installed in ${prefix}")
  endif()
  get_filename_component(pc_dir ${pc} DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  run("pkg-config --cflags" ${pkg_config} --cflags sferon)
  separate_arguments(cflags UNIX_COMMAND "${out}")
  run("pkg-config --libs" ${pkg_config} --libs sferon)
  separate_arguments(libs UNIX_COMMAND "${out}")
  run("pkg-config --modversion" ${pkg_config} --modversion sferon)
  string(STRIP "${out}" pc_version)
  separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
  file(MAKE_DIRECTORY ${build})

  run("building the cube" ${CXX} -std=c++17 ${SOURCE}/examples/cube/Cube.cpp ${cflags} ${libs} ${link_flags}
      -o ${build}/sferon-cube)
  run("pkg-config sferon-testing" ${pkg_config} --cflags --libs sferon-testing gtest_main)
  separate_arguments(testing_flags UNIX_COMMAND "${out}")
  run("building the cube's test" ${CXX} -std=c++17 ${SOURCE}/examples/cube/CubeTest.cpp
      "-DCUBE_REFERENCE_DIR=\"${SOURCE}/examples/cube/reference\"" ${testing_flags} ${link_flags}
      -o ${build}/sferon-cube-test)

  # Each installed header compiles on its own: none needs one that was not
  # installed, or one included before it.
  file(GLOB headers RELATIVE ${prefix}/include/sferon ${prefix}/include/sferon/*.h)
  foreach(header ${headers})
    file(WRITE ${build}/${header}.cpp "#include <sferon/${header}>\n")
    run("compiling <sferon/${header}> on its own" ${CXX} -std=c++17 -fsyntax-only ${cflags} ${build}/${header}.cpp)
  endforeach()

  run("building the version probe" ${CXX} -std=c++17 ${SOURCE}/tests/consumer/PrintVersion.cpp ${cflags}
      ${link_flags} -o ${build}/print-version)
  run("the version probe" ${build}/print-version)
  string(STRIP "${out}" header_version)
  if(NOT header_version STREQUAL "${VERSION} ${VERSION}" OR NOT pc_version STREQUAL VERSION)
    message(FATAL_ERROR "version ${VERSION}, but <sferon/Version.h> says \"${header_version}\" "
                        "and sferon.pc says \"${pc_version}\"")
  endif()
  list(LENGTH headers count)
  message(STATUS "built ${build}/sferon-cube with pkg-config against ${prefix}; ${count} headers compile alone")
  return()
endif()

run(configure ${CMAKE_COMMAND} -S ${SOURCE}/examples/cube -B ${build} -DCUBE_TESTS=ON
    -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(build ${CMAKE_COMMAND} --build ${build} -j ${jobs})
foreach(program sferon-cube sferon-cube-test)
  if(NOT EXISTS ${build}/${program})
    message(FATAL_ERROR "no ${program} was built")
  endif()
endforeach()
# The test as a user runs it. Leaks are for our own tests to find: a
# sanitized build's GL drivers leave some behind.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure WORKING_DIRECTORY ${build}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the cube's test, built on the installed harness, failed:\n${out}\n${err}")
endif()

# The other examples, each with its test, the same way.
foreach(example pointcloud shaders overlay)
  string(TOUPPER ${example} option)
  set(example_build ${root}/${example})
  run("configuring the ${example} example" ${CMAKE_COMMAND} -S ${SOURCE}/examples/${example} -B ${example_build}
      -D${option}_TESTS=ON -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
  run("building the ${example} example" ${CMAKE_COMMAND} --build ${example_build} -j ${jobs})
  if(NOT EXISTS ${example_build}/sferon-${example})
    message(FATAL_ERROR "no sferon-${example} was built")
  endif()
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure WORKING_DIRECTORY ${example_build}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "100% tests passed")
    message(FATAL_ERROR "the ${example} example's test, built on the installed harness, failed:\n${out}\n${err}")
  endif()
endforeach()

message(STATUS "built ${build}/sferon-cube, the other examples and their tests against ${prefix}; the tests pass")
