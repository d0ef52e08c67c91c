# SPDX-License-Identifier: Zlib
# Builds for a web page with emscripten (Debian's package):
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-emscripten.cmake
# EMSCRIPTEN_ROOT: where emscripten is, if not where Debian puts it.
set(EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "emscripten's folder (with emcc.py)")
set(EMSCRIPTEN_ROOT_PATH ${EMSCRIPTEN_ROOT})
include(${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
# emcc runs its JavaScript tools (the optimizer behind -O2) with the
# system's node, which finds their modules (acorn) only where Debian puts
# node modules when told so.
set(SFERON_NODE_PATH "/usr/share/nodejs" CACHE PATH "where the node modules emcc's tools need are")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SFERON_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SFERON_NODE_PATH})
# Packages built for the browser (the view's, installed with this file as
# toolchain) lie outside emscripten's system root: find_package looks in
# CMAKE_PREFIX_PATH as well.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
