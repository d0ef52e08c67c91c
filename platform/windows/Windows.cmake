# SPDX-License-Identifier: Zlib
# The platform layer on Windows: the portable parts (vocabulary names, code
# page 1250, the class library's own rules) and, in place of the core, the
# backends, coreapi/ and widgetset/, the files here, on Win32 itself.
set(SFERON_PLATFORM_SOURCES "")
foreach(layer text geometry matrix vcl windows)
  file(GLOB layer_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  list(APPEND SFERON_PLATFORM_SOURCES ${layer_sources})
endforeach()

add_library(sferon_platform STATIC ${SFERON_PLATFORM_SOURCES})
set_target_properties(sferon_platform PROPERTIES EXPORT_NAME platform)
sferon_warnings(sferon_platform)
target_compile_features(sferon_platform PUBLIC cxx_std_17)
# "api/Win32Types.h" and "api/Win32.h" are <windows.h> here (whose macros
# our own definitions would clash with): windows/WindowsTypes.h and
# windows/WindowsApi.h.
target_include_directories(sferon_platform PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
# A program needs no DLL beyond Windows' own: the C++ runtime, libgcc and
# winpthread are linked in. Given as a link item, not a link option, so that
# it also reaches programs that link the view through Sferon::sferon (which
# takes the libraries in link-only).
target_link_libraries(sferon_platform PUBLIC OpenGL::GL user32 gdi32 shell32 -static)

# A program's icon, version and manifest: sferon_windows_resources().
include(${CMAKE_CURRENT_SOURCE_DIR}/windows/resources/SferonWindowsResources.cmake)
