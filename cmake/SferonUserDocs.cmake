# SPDX-License-Identifier: Zlib
# What the installed view carries for its user, in share/doc/sferon: the
# user guide (the README without its parts about building this tree), the
# pictures and the document it links to, and the examples, each a project
# of its own that builds on the installed view; and sferon-demo's manual
# page. Included with the package (SferonPackage.cmake).
#
# The guide is the README from its start to "## Build and run", and from
# "## Controls" to "## More", then "## Licence" on: the make targets and
# the links into this tree's developer documents are the tree's own.

function(sferon_user_guide readme output)
  file(READ ${readme} text)
  foreach(heading "## Build and run" "## Controls" "## More" "## Licence")
    string(FIND "${text}" "\n${heading}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${readme} has no section \"${heading}\", which the user guide is cut at")
    endif()
    list(APPEND cuts ${at})
  endforeach()
  list(GET cuts 0 build_at)
  list(GET cuts 1 controls_at)
  list(GET cuts 2 more_at)
  list(GET cuts 3 licence_at)
  string(SUBSTRING "${text}" 0 ${build_at} intro)
  math(EXPR length "${more_at} - ${controls_at}")
  string(SUBSTRING "${text}" ${controls_at} ${length} body)
  string(SUBSTRING "${text}" ${licence_at} -1 licence)
  file(WRITE ${output} "${intro}${body}${licence}")
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/sferon-demo.1.in)
sferon_user_guide(${PROJECT_SOURCE_DIR}/README.md ${SFERON_PACKAGE_FILES}/user-guide.md)
install(FILES ${SFERON_PACKAGE_FILES}/user-guide.md DESTINATION ${SFERON_PACKAGE_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/sferon-demo.png ${PROJECT_SOURCE_DIR}/docs/sferon-about.png
  ${PROJECT_SOURCE_DIR}/docs/differences.md DESTINATION ${SFERON_PACKAGE_DOC_DIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${SFERON_PACKAGE_DOC_DIR}/examples)

# The manual page, compressed as Debian wants it (as the changelog is).
configure_file(${PROJECT_SOURCE_DIR}/docs/sferon-demo.1.in ${SFERON_PACKAGE_FILES}/sferon-demo.1 @ONLY)
execute_process(COMMAND gzip -9 -n -c ${SFERON_PACKAGE_FILES}/sferon-demo.1
  OUTPUT_FILE ${SFERON_PACKAGE_FILES}/sferon-demo.1.gz RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
  message(FATAL_ERROR "gzip could not compress sferon-demo's manual page")
endif()
if(TARGET sferon-demo AND NOT WIN32)
  install(FILES ${SFERON_PACKAGE_FILES}/sferon-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
