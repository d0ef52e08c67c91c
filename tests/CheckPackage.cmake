# SPDX-License-Identifier: Zlib
# The Debian package as a user gets it: built as `make package` builds it
# (scripts/build-package.sh: a Release build of its own, here in this
# test's folder), unpacked with dpkg-deb into a fresh folder, and used from
# that folder alone:
#   - it carries the user guide, sferon-demo's manual page and the
#     examples; the examples it carries, the cube and the others, build
#     against it with CMAKE_PREFIX_PATH, with their tests, which pass; the
#     cube builds with pkg-config alone too; all find every file of ours
#     in the unpacked tree, none under /usr or in the build that made the
#     package;
#   - the package depends on the Debian package of every library and
#     pkg-config module that a program built on the static libraries
#     links, and of every shared library sferon-demo loads, at its start
#     or later by soname;
#   - its version is project()'s, and its changelog's newest entry; the
#     changelog holds each release of CHANGELOG.md;
#   - lintian reports no error, and no warning on the changelog or the
#     copyright file, which are written for the package.
# Arguments: SOURCE, BINARY, VERSION, CXX.
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

set(root ${BINARY}/package-check)
set(build ${root}/build)
set(tree ${root}/unpacked)
file(REMOVE_RECURSE ${tree} ${root}/cube ${root}/pointcloud ${root}/shaders ${root}/overlay ${root}/links
  ${root}/pkg-config)

run("building the package" sh ${SOURCE}/scripts/build-package.sh ${build} ${jobs})
if(NOT out MATCHES "\nPackage: ([^\n]+)\n$")
  message(FATAL_ERROR "build-package.sh printed no package path:\n${out}")
endif()
set(deb ${CMAKE_MATCH_1})
file(SIZE ${deb} deb_size)
message(STATUS "built ${deb} (${deb_size} bytes)")

file(MAKE_DIRECTORY ${tree})
run("dpkg-deb -x" dpkg-deb -x ${deb} ${tree})
file(REAL_PATH ${tree}/usr usr)

# Inside the tree, or fail saying what pointed elsewhere.
function(expect_in_tree what path)
  file(REAL_PATH "${path}" real)
  string(FIND "${real}/" "${usr}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${what} is ${path}, outside the unpacked package ${usr}")
  endif()
endfunction()

# Nothing in the package names the build that made it: CPack installs into
# a staging folder of its own, which a path written at install time shows.
string(REGEX REPLACE "([][+.*?^$()|\\])" "\\\\\\1" build_pattern "${build}")
file(GLOB_RECURSE files ${tree}/*)
foreach(file ${files})
  file(STRINGS ${file} leaks REGEX "${build_pattern}|_CPack_Packages")
  if(leaks)
    message(FATAL_ERROR "${file} names the package's build folder:\n${leaks}")
  endif()
endforeach()

# ---- The version: project()'s, in the control file and the changelog.
run("dpkg-deb -f" dpkg-deb -f ${deb} Version Depends)
if(NOT out MATCHES "Version: ([^\n]+)\nDepends: ([^\n]+)")
  message(FATAL_ERROR "the package's control file has no Version or Depends:\n${out}")
endif()
set(deb_version ${CMAKE_MATCH_1})
set(depends_field ${CMAKE_MATCH_2})
run("unpacking the changelog" gzip -dc ${usr}/share/doc/sferon/changelog.gz)
file(WRITE ${root}/changelog "${out}")
run("dpkg-parsechangelog" dpkg-parsechangelog -l ${root}/changelog --all --format rfc822)
string(REGEX MATCHALL "\nVersion: [^\n]+" changelog_versions "\n${out}")
list(TRANSFORM changelog_versions REPLACE "^\nVersion: " "")
list(GET changelog_versions 0 changelog_version)
if(NOT deb_version STREQUAL VERSION OR NOT changelog_version STREQUAL VERSION)
  message(FATAL_ERROR "project() says ${VERSION}, the package ${deb_version}, "
                      "its changelog's newest entry ${changelog_version}")
endif()
# Each release of CHANGELOG.md, in its order, and no other.
file(STRINGS ${SOURCE}/CHANGELOG.md releases REGEX "^## \\[")
list(TRANSFORM releases REPLACE "^## \\[([^]]+)\\].*" "\\1")
if(NOT changelog_versions STREQUAL releases)
  message(FATAL_ERROR "CHANGELOG.md has the releases ${releases}, the package's changelog ${changelog_versions}")
endif()

# ---- The documents for the user: the guide, with the pictures it shows,
# the manual page, the examples.
set(docs ${usr}/share/doc/sferon)
file(READ ${SOURCE}/README.md readme)
foreach(file user-guide.md docs/sferon-demo.png docs/sferon-about.png docs/differences.md
             examples/cube/CubeView.h examples/pointcloud/helix.xyz ../../man/man1/sferon-demo.1.gz)
  if(NOT EXISTS ${docs}/${file})
    message(FATAL_ERROR "the package has no ${docs}/${file}")
  endif()
endforeach()
file(READ ${docs}/user-guide.md guide)
foreach(section "## Controls" "## A view of your own" "## Testing your own view" "## Windows")
  string(FIND "${guide}" "\n${section}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's user guide has no section \"${section}\"")
  endif()
endforeach()
string(FIND "${guide}" "\n## Build and run\n" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the package's user guide tells how to build this tree (\"## Build and run\")")
endif()
run("reading the manual page" gzip -dc ${usr}/share/man/man1/sferon-demo.1.gz)
if(NOT out MATCHES "\\.TH SFERON-DEMO 1 \"\" \"Sferon ${VERSION}\"")
  message(FATAL_ERROR "sferon-demo's manual page names no version ${VERSION}:\n${out}")
endif()

# ---- The examples the package carries, with their tests, on the unpacked
# tree through CMake.
foreach(example cube pointcloud shaders overlay)
  string(TOUPPER ${example} option)
  run("configuring the ${example} example" ${CMAKE_COMMAND} -S ${docs}/examples/${example} -B ${root}/${example}
      -D${option}_TESTS=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${usr})
  file(STRINGS ${root}/${example}/CMakeCache.txt sferon_dir REGEX "^Sferon_DIR:")
  string(REGEX REPLACE "^[^=]*=" "" sferon_dir "${sferon_dir}")
  expect_in_tree("the ${example}'s Sferon_DIR" "${sferon_dir}")
  run("building the ${example} example" ${CMAKE_COMMAND} --build ${root}/${example} -j ${jobs})
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure WORKING_DIRECTORY ${root}/${example}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "100% tests passed")
    message(FATAL_ERROR "the ${example}'s test, built on the unpacked package, failed:\n${out}\n${err}")
  endif()
endforeach()

# ---- The cube through pkg-config alone.
file(GLOB_RECURSE pc ${usr}/*/sferon.pc)
get_filename_component(pc_dir "${pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
foreach(variable prefix libdir includedir)
  run("pkg-config --variable=${variable}" pkg-config --variable=${variable} sferon)
  string(STRIP "${out}" value)
  expect_in_tree("sferon.pc's ${variable}" "${value}")
endforeach()
run("pkg-config sferon" pkg-config --cflags --libs sferon)
separate_arguments(flags UNIX_COMMAND "${out}")
file(MAKE_DIRECTORY ${root}/pkg-config)
run("building the cube with pkg-config" ${CXX} -std=c++17 ${SOURCE}/examples/cube/Cube.cpp ${flags}
    -o ${root}/pkg-config/sferon-cube)

# ---- Depends: the Debian package of every file a program links.
include(${CMAKE_CURRENT_LIST_DIR}/PackageDepends.cmake)
depends_names("${depends_field}" depends)
set(missing "")

# What CMake links: the link lines of two programs, one on each target.
run("configuring the link probe" ${CMAKE_COMMAND} -S ${SOURCE}/tests/package -B ${root}/links
    -DCMAKE_PREFIX_PATH=${usr})
foreach(program view-program harness-program)
  file(READ ${root}/links/CMakeFiles/${program}.dir/link.txt line)
  separate_arguments(words UNIX_COMMAND "${line}")
  set(ours 0)
  foreach(word ${words})
    if(NOT word MATCHES "^/.*\\.(a|so)(\\.[0-9.]+)?$")
      continue()
    endif()
    get_filename_component(name ${word} NAME)
    if(name MATCHES "^libsferon")
      expect_in_tree("${program}'s ${name}" ${word})
      math(EXPR ours "${ours} + 1")
    else()
      expect_declared("${program} links" ${word})
    endif()
  endforeach()
  if(ours EQUAL 0)
    message(FATAL_ERROR "${program} links none of our libraries:\n${line}")
  endif()
endforeach()
file(STRINGS ${root}/links/CMakeCache.txt pkg_config REGEX "^PKG_CONFIG_EXECUTABLE:")
string(REGEX REPLACE "^[^=]*=" "" pkg_config "${pkg_config}")
expect_declared("SferonConfig.cmake runs" "${pkg_config}")

# What pkg-config requires.
run("pkg-config --print-requires" pkg-config --print-requires sferon sferon-testing)
string(REGEX REPLACE "[ \t][^\n]*" "" modules "${out}")
string(REPLACE "\n" ";" modules "${modules}")
list(REMOVE_ITEM modules sferon "")
foreach(module ${modules})
  run("pkg-config --path ${module}" pkg-config --path ${module})
  string(STRIP "${out}" module_file)
  expect_declared("sferon.pc requires ${module}" "${module_file}")
endforeach()

# What sferon-demo loads itself (its NEEDED entries; what those load in
# turn is their own packages' business), found where ldd finds them.
run("objdump -p sferon-demo" objdump -p ${usr}/bin/sferon-demo)
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${out}")
list(TRANSFORM needed REPLACE "^NEEDED +" "")
run("ldd sferon-demo" ldd ${usr}/bin/sferon-demo)
foreach(soname ${needed})
  string(REPLACE "+" "\\+" pattern "${soname}")
  if(NOT out MATCHES "\t${pattern} => (/[^ ]+) ")
    message(FATAL_ERROR "sferon-demo needs ${soname}, which ldd does not find:\n${out}")
  endif()
  expect_declared("sferon-demo loads" ${CMAKE_MATCH_1})
  get_filename_component(folder ${CMAKE_MATCH_1} DIRECTORY)
  list(APPEND library_folders ${folder})
endforeach()
# And what it loads later by soname (dlopen: SDL_ttf and fontconfig for the
# message boxes, libGL for the GL warm-up), which dpkg-shlibdeps does not
# see: every soname its binary holds, found in the folders of the libraries
# it links, as the loader would find it for the same architecture.
file(STRINGS ${usr}/bin/sferon-demo named REGEX "lib[A-Za-z0-9_+-]+(\\.[A-Za-z0-9_+-]+)*\\.so(\\.[0-9]+)+")
string(REGEX MATCHALL "lib[A-Za-z0-9_+-]+(\\.[A-Za-z0-9_+-]+)*\\.so(\\.[0-9]+)+" loaded "${named}")
list(REMOVE_DUPLICATES loaded)
list(REMOVE_DUPLICATES library_folders)
list(REMOVE_ITEM loaded ${needed})
foreach(soname ${loaded})
  set(found "")
  foreach(folder ${library_folders})
    if(NOT found AND EXISTS ${folder}/${soname})
      set(found ${folder}/${soname})
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "sferon-demo names ${soname}, which is in none of ${library_folders}")
  endif()
  expect_declared("sferon-demo loads at run time" ${found})
endforeach()

if(missing)
  message(FATAL_ERROR "the package's Depends (${depends_field}) lacks the package of:${missing}")
endif()

# ---- lintian: warnings are allowed, errors are not.
execute_process(COMMAND lintian --fail-on none ${deb} OUTPUT_VARIABLE lint ERROR_VARIABLE lint_err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian did not run:\n${lint}\n${lint_err}")
endif()
string(REGEX MATCHALL "(^|\n)E: [^\n]*" errors "${lint}")
string(REGEX MATCHALL "(^|\n)W: [^\n]*" warnings "${lint}")
list(LENGTH warnings warning_count)
# And no warning on the two documents written for the package.
string(REGEX MATCHALL "(^|\n)W: [^ ]+ [^ \n]*(changelog|copyright|dep5)[^ \n]*" own_warnings "${lint}")
# And every program has its manual page.
string(REGEX MATCHALL "(^|\n)[EWI]: [^\n]*(manual-page|manpage|groff-message|whatis)[^\n]*" page_warnings "${lint}")
if(errors OR own_warnings OR page_warnings)
  message(FATAL_ERROR "lintian reports errors, or warnings on the changelog, the copyright or a manual "
                      "page, on ${deb}:\n${lint}")
endif()
list(LENGTH modules module_count)
list(LENGTH needed needed_count)
list(LENGTH loaded loaded_count)
message(STATUS "the package's user guide and manual page are there; its examples build and pass their tests; Depends covers the link lines, "
               "${module_count} pkg-config modules, ${needed_count} libraries sferon-demo links "
               "and ${loaded_count} it loads at run time (${loaded}); "
               "lintian: no errors, ${warning_count} warnings\n${lint}")
