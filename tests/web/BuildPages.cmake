# SPDX-License-Identifier: Zlib
# Builds what the browser tests load, as `make web` builds it: the product
# and the tests' own pages (pages/) for the browser in BINARY/build, the
# view installed into BINARY/prefix, the cube and overlay examples built on
# that installed view in BINARY/cube and BINARY/overlay, and every page
# copied into BINARY/pages.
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

file(REMOVE_RECURSE ${BINARY}/pages)
file(GLOB pages ${BINARY}/build/app/sferon-demo.* ${BINARY}/build/tests/web/pages/sferon-*.* ${BINARY}/cube/sferon-cube.* ${BINARY}/overlay/sferon-overlay.*)
list(FILTER pages INCLUDE REGEX "\\.(html|js|wasm)$")
file(COPY ${pages} DESTINATION ${BINARY}/pages)
