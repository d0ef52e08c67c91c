# `make install` puts the view and its platform layer where
# find_package(Sferon) finds them, as the target Sferon::sferon.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS sferon sferon_platform EXPORT SferonTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES view/Sferon.h DESTINATION include/sferon)
install(DIRECTORY platform/vcl/ platform/win32/ platform/core/ DESTINATION include/sferon/platform
  FILES_MATCHING PATTERN "*.h" PATTERN "sdl" EXCLUDE PATTERN "null" EXCLUDE)
install(EXPORT SferonTargets NAMESPACE Sferon:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Sferon)
configure_package_config_file(cmake/SferonConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/SferonConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Sferon)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/SferonConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/SferonConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/SferonConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Sferon)
