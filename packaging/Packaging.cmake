# What `cmake --install` lays out (GNU install directories), and the Debian
# package that `cpack -G DEB` makes of it.
set(ROOMWALK_LEVELS_DIR ${CMAKE_INSTALL_FULL_DATADIR}/roomwalk/levels)

install(TARGETS roomwalk roomwalk-makedata RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET roomwalk-textures)
  install(TARGETS roomwalk-textures RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The second texture set, a data folder for --data.
  install(FILES ${COURTYARD_DIR}/MYWALLS.DAT ${COURTYARD_DIR}/GAMEPAL.DAT
          DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/courtyard)
endif()
# (The window program, roomwalk-window, installs into libexec/roomwalk/ beside
# its own target.)

if(EXISTS ${CMAKE_SOURCE_DIR}/levels)
  install(DIRECTORY levels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/levels
          FILES_MATCHING PATTERN "*.level")
endif()

# The menu entry starts a window: a build without one has none.
if(TARGET roomwalk-window)
  install(FILES packaging/roomwalk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
install(FILES README.md LICENSE packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page, compressed as installed manual pages are where gzip is at hand.
set(ROOMWALK_VERSION ${PROJECT_VERSION})
configure_file(packaging/roomwalk.6 ${CMAKE_BINARY_DIR}/roomwalk.6 @ONLY)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/roomwalk.6.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_BINARY_DIR}/roomwalk.6 > ${CMAKE_BINARY_DIR}/roomwalk.6.gz
    DEPENDS ${CMAKE_BINARY_DIR}/roomwalk.6 VERBATIM)
  add_custom_target(roomwalk_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/roomwalk.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/roomwalk.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${CMAKE_BINARY_DIR}/roomwalk.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The menu entry's icon, drawn by the project's own tool at build time: an SVG
# and PNGs at the usual sizes of the hicolor theme. A build without the menu
# entry or without libpng, or a cross build without a way to run the tool,
# leaves the icon out.
if(TARGET roomwalk-window AND TARGET PNG::PNG
   AND (NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR))
  set(ROOMWALK_ICON_SIZES 16 22 24 32 48 64 128 256)
  file(GLOB MAKE_ICON_SOURCES CONFIGURE_DEPENDS tools/make_icon/*.cpp)
  add_executable(make_icon ${MAKE_ICON_SOURCES})
  target_link_libraries(make_icon PRIVATE PNG::PNG)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons)
  set(icon_files ${icon_dir}/roomwalk.svg)
  foreach(size IN LISTS ROOMWALK_ICON_SIZES)
    list(APPEND icon_files ${icon_dir}/roomwalk-${size}.png)
    install(FILES ${icon_dir}/roomwalk-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME roomwalk.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND make_icon ${icon_dir} ${ROOMWALK_ICON_SIZES}
    DEPENDS make_icon VERBATIM)
  add_custom_target(roomwalk_icons ALL DEPENDS ${icon_files})
  install(FILES ${icon_dir}/roomwalk.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME roomwalk)
set(CPACK_PACKAGE_VENDOR "the roomwalk developers")
set(CPACK_PACKAGE_CONTACT "the roomwalk developers <roomwalk@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "walk through a 3D level of convex rooms joined by portals")
set(CPACK_PACKAGE_DESCRIPTION
    "A small real-time 3D engine of convex rooms joined by portals, with a built-in\n"
    "level of eleven rooms, a corridor and a lift. It draws perspective-textured,\n"
    "distance-shaded walls, floors and ceilings into a 320x200 screen of 256\n"
    "colours, in an SDL2 window or headless.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries, and their versions, as dpkg-shlibdeps reads them
# from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
