# What `cmake --install` lays out (GNU install directories), and the Debian
# package that `cpack -G DEB` makes of it.
set(ROOMWALK_LEVELS_DIR ${CMAKE_INSTALL_FULL_DATADIR}/roomwalk/levels)

install(TARGETS roomwalk roomwalk-makedata roomwalk-sounds RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The texture sets that --textures NAME finds: the generated ones, and the
# courtyard where the texture tool is built.
# Each set's sounds, which roomwalk-makedata makes beside its files.
set(ROOMWALK_SOUND_FILES footstep-1.wav footstep-2.wav footstep-3.wav footstep-4.wav landing.wav bump.wav
    lift-start.wav lift-hum.wav lift-stop.wav door-motor.wav door-stop.wav switch.wav)
list(TRANSFORM ROOMWALK_SOUND_FILES PREPEND ${ROOMWALK_CLASSIC_DIR}/ OUTPUT_VARIABLE classic_sounds)
install(FILES ${ROOMWALK_CLASSIC_DIR}/MYWALLS.DAT ${ROOMWALK_CLASSIC_DIR}/GAMEPAL.DAT ${classic_sounds}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/classic)
list(TRANSFORM ROOMWALK_SOUND_FILES PREPEND ${ROOMWALK_KEEP_DIR}/ OUTPUT_VARIABLE keep_sounds)
install(FILES ${ROOMWALK_KEEP_DIR}/MYWALLS.DAT ${ROOMWALK_KEEP_DIR}/GAMEPAL.DAT ${keep_sounds}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/keep)
if(TARGET roomwalk-textures)
  install(TARGETS roomwalk-textures RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(TRANSFORM ROOMWALK_SOUND_FILES PREPEND ${ROOMWALK_COURTYARD_DIR}/ OUTPUT_VARIABLE courtyard_sounds)
  install(FILES ${ROOMWALK_COURTYARD_DIR}/MYWALLS.DAT ${ROOMWALK_COURTYARD_DIR}/GAMEPAL.DAT ${courtyard_sounds}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/courtyard)
endif()
# (The window program, roomwalk-window, installs into libexec/roomwalk/ beside
# its own target.)

if(EXISTS ${CMAKE_SOURCE_DIR}/levels)
  install(DIRECTORY levels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/levels
          FILES_MATCHING PATTERN "*.level")
endif()

# The menu entry's actions, one for each shipped level, a line here each:
# the level's name (its file in levels/; its title names the action).
set(ROOMWALK_MENU_LEVELS
  octagon-court
)
set(ROOMWALK_DESKTOP_ACTION_IDS "")
set(ROOMWALK_DESKTOP_ACTIONS "")
foreach(level IN LISTS ROOMWALK_MENU_LEVELS)
  set(level_file ${CMAKE_SOURCE_DIR}/levels/${level}.level)
  if(NOT EXISTS ${level_file})
    message(FATAL_ERROR "the menu entry's level ${level} has no file ${level_file}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_file})
  file(STRINGS ${level_file} title_line REGEX "^title " LIMIT_COUNT 1)
  string(REGEX REPLACE "^title +" "" title "${title_line}")
  string(STRIP "${title}" title)
  if(title STREQUAL "")
    set(title ${level})
  endif()
  string(APPEND ROOMWALK_DESKTOP_ACTION_IDS "${level};")
  string(APPEND ROOMWALK_DESKTOP_ACTIONS
    "\n[Desktop Action ${level}]\nName=${title}\nExec=roomwalk --desktop --level ${level}\n")
endforeach()
configure_file(packaging/roomwalk.desktop.in ${CMAKE_BINARY_DIR}/roomwalk.desktop @ONLY)

# The menu entry starts a window: a build without one has none.
if(TARGET roomwalk-window)
  install(FILES ${CMAKE_BINARY_DIR}/roomwalk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
install(FILES README.md LICENSE packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages and the changelog, compressed as installed ones are where
# gzip is at hand.
set(ROOMWALK_VERSION ${PROJECT_VERSION})
find_program(GZIP_PROGRAM gzip)
function(roomwalk_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${CMAKE_BINARY_DIR}/packaging/${name} @ONLY)
  set(plain ${CMAKE_BINARY_DIR}/packaging/${name})
  if(GZIP_PROGRAM)
    add_custom_command(OUTPUT ${plain}.gz
      COMMAND ${GZIP_PROGRAM} -9nc ${plain} > ${plain}.gz
      DEPENDS ${plain} VERBATIM)
    string(MAKE_C_IDENTIFIER "roomwalk_compressed_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${plain}.gz)
    install(FILES ${plain}.gz DESTINATION ${destination})
  else()
    install(FILES ${plain} DESTINATION ${destination})
  endif()
endfunction()
foreach(page roomwalk.6 roomwalk-makedata.6 roomwalk-sounds.6)
  roomwalk_install_compressed(packaging/${page} ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
if(TARGET roomwalk-textures)
  roomwalk_install_compressed(packaging/roomwalk-textures.6 ${CMAKE_INSTALL_MANDIR}/man6)
endif()
roomwalk_install_compressed(packaging/changelog ${CMAKE_INSTALL_DOCDIR})

# The menu entry's icon, drawn by the project's own tool at build time: an SVG
# and PNGs at the usual sizes of the hicolor theme. A build without the menu
# entry or without libpng, or a cross build without a way to run the tool,
# leaves the icon out.
if(TARGET make_icon)
  set(ROOMWALK_ICON_SIZES 16 22 24 32 48 64 128 256)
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
# No mail reaches the developers yet: the address is of a reserved,
# undeliverable domain, written so that tools read it as an address.
set(CPACK_PACKAGE_CONTACT "the roomwalk developers <developers@roomwalk.invalid>")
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
