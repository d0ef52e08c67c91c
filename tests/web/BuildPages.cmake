# SPDX-License-Identifier: Zlib
# Builds what the browser tests load, as `make web` builds it: the product
# and the tests' own pages (pages/) for the browser in BINARY/build, the
# view installed into BINARY/prefix, the cube and overlay examples built on
# that installed view in BINARY/cube and BINARY/overlay, the cube once more
# with em++ and pkg-config alone (BINARY/cube-pkg-config, as a build without
# CMake makes it), and every page copied into BINARY/pages.
# Called as: cmake -DSOURCE=... -DBINARY=... -DJOBS=... -P BuildPages.cmake
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE failed)
  if(failed)
    string(REPLACE ";" " " command "${ARGV}")
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

set(toolchain ${SOURCE}/cmake/toolchain-emscripten.cmake)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY}/build -DCMAKE_TOOLCHAIN_FILE=${toolchain}
    -DCMAKE_BUILD_TYPE=Release -DSFERON_BUILD_WEB_TEST_PAGES=ON -DCMAKE_INSTALL_PREFIX=${BINARY}/prefix)
run(${CMAKE_COMMAND} --build ${BINARY}/build -j ${JOBS})
run(${CMAKE_COMMAND} --install ${BINARY}/build)
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/cube -B ${BINARY}/cube -DCMAKE_TOOLCHAIN_FILE=${toolchain}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${BINARY}/prefix)
run(${CMAKE_COMMAND} --build ${BINARY}/cube -j ${JOBS})
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/overlay -B ${BINARY}/overlay -DCMAKE_TOOLCHAIN_FILE=${toolchain}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${BINARY}/prefix)
run(${CMAKE_COMMAND} --build ${BINARY}/overlay -j ${JOBS})
# sferon.pc alone gives what the compile and the link need. emcc's tools
# find their node modules where Debian puts them only when told so, as the
# toolchain file tells it.
file(GLOB_RECURSE pc ${BINARY}/prefix/sferon.pc)
get_filename_component(pc_dir "${pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
execute_process(COMMAND pkg-config --cflags --libs sferon OUTPUT_VARIABLE pc_flags RESULT_VARIABLE failed)
if(failed OR NOT pc)
  message(FATAL_ERROR "pkg-config found no sferon.pc under ${BINARY}/prefix")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
file(MAKE_DIRECTORY ${BINARY}/cube-pkg-config)
run(${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs em++ -std=c++17 -O2 ${SOURCE}/examples/cube/Cube.cpp
    ${pc_flags} -o ${BINARY}/cube-pkg-config/sferon-cube-pkg-config.html)

file(REMOVE_RECURSE ${BINARY}/pages)
file(GLOB pages ${BINARY}/build/app/sferon-demo.* ${BINARY}/build/tests/web/pages/sferon-*.* ${BINARY}/cube/sferon-cube.*
  ${BINARY}/cube-pkg-config/sferon-cube-pkg-config.* ${BINARY}/overlay/sferon-overlay.*)
list(FILTER pages INCLUDE REGEX "\\.(html|js|wasm)$")
file(COPY ${pages} DESTINATION ${BINARY}/pages)
