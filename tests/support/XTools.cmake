# Child processes, an Xvfb of the test's own and the X client that looks at
# and drives the program's windows; no GoogleTest. Shared by the tests
# (tests/CMakeLists.txt) and the process benchmarks (bench/CMakeLists.txt).
if(NOT TARGET sferon_x_tools)
  find_package(X11 REQUIRED)
  add_library(sferon_x_tools STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XServer.cpp)
  sferon_warnings(sferon_x_tools)
  target_include_directories(sferon_x_tools PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(sferon_x_tools PUBLIC X11::X11 X11::Xtst)
endif()
