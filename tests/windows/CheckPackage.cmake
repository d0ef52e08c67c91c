# SPDX-License-Identifier: Zlib
# The view installed for Windows (cmake --install of the Windows build) and
# the cube and shader examples built on it with the same toolchain, as a
# user would.
# Called as:
#   cmake -DSOURCE=... -DBUILD=<the Windows build> -DWORK=<a scratch folder> -DCXX=<MinGW-w64's g++>
#         -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "installing the Windows build failed")
endif()
foreach(file include/sferon/Sferon.h include/sferon/Win32.h lib/libsferon.a lib/libsferon_platform.a
             lib/cmake/Sferon/SferonConfig.cmake lib/cmake/Sferon/toolchain-mingw64.cmake)
  if(NOT EXISTS ${WORK}/prefix/${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
# The examples are built with the package's own toolchain file, as a user
# without this tree builds.
set(toolchain ${WORK}/prefix/lib/cmake/Sferon/toolchain-mingw64.cmake)
# The installed vocabulary is Windows' own, not the portable one.
file(READ ${WORK}/prefix/include/sferon/Win32Types.h vocabulary)
if(NOT vocabulary MATCHES "#include <windows.h>")
  message(FATAL_ERROR "the package's Win32Types.h is not the Windows one")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/examples/cube -B ${WORK}/cube
          -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_PREFIX_PATH=${WORK}/prefix
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "configuring the cube on the Windows package failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/cube RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK}/cube/sferon-cube.exe)
  message(FATAL_ERROR "building the cube on the Windows package failed")
endif()
# The shader example too: its GL 2.0 functions come from the view's
# addresses, as opengl32 exports none of them.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/examples/shaders -B ${WORK}/shaders
          -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_PREFIX_PATH=${WORK}/prefix
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "configuring the shader example on the Windows package failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/shaders RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK}/shaders/sferon-shaders.exe)
  message(FATAL_ERROR "building the shader example on the Windows package failed")
endif()
# And with pkg-config, as a Makefile would: its flags alone link the cube.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} ${WORK}/prefix/lib/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs sferon OUTPUT_VARIABLE flags
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pkg-config does not know the Windows package")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND ${CXX} -std=c++17 ${SOURCE}/examples/cube/Cube.cpp ${flags} -o ${WORK}/cube-pkg-config.exe
  RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK}/cube-pkg-config.exe)
  message(FATAL_ERROR "the cube does not link with pkg-config's flags for the Windows package")
endif()

# sferon_gui_program makes the examples GUI programs, which open no
# console; the cube linked by hand with pkg-config's flags stays a console
# one.
foreach(program cube/sferon-cube.exe shaders/sferon-shaders.exe cube-pkg-config.exe)
  execute_process(COMMAND ${OBJDUMP} -p ${WORK}/${program} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed OR NOT headers MATCHES "Subsystem[\t ]+[0-9a-f]+[\t ]+\\(Windows ([A-Z]+)\\)")
    message(FATAL_ERROR "objdump -p ${program} names no subsystem")
  endif()
  set(subsystem ${CMAKE_MATCH_1})
  set(expected GUI)
  if(program STREQUAL "cube-pkg-config.exe")
    set(expected CUI)
  endif()
  if(NOT subsystem STREQUAL expected)
    message(FATAL_ERROR "${program} is a Windows ${subsystem} program, not ${expected}")
  endif()
endforeach()

# The Windows package has no harness, and says so to a project that asks
# for it.
file(WRITE ${WORK}/harness-probe/CMakeLists.txt "cmake_minimum_required(VERSION 3.16)
project(HarnessProbe LANGUAGES CXX)
find_package(Sferon REQUIRED COMPONENTS testing)
")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${WORK}/harness-probe -B ${WORK}/harness-probe/build
          -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_PREFIX_PATH=${WORK}/prefix
  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\n]+" " " said "${out}${err}")
if(NOT failed OR NOT said MATCHES "The Windows package of Sferon has no test harness")
  message(FATAL_ERROR "find_package(Sferon COMPONENTS testing) on the Windows package should fail saying it has "
                      "no harness:\n${out}\n${err}")
endif()
