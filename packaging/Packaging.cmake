# What `cmake --install` lays out (GNU install directories), and the Debian
# package that `cpack -G DEB` makes of it.
set(ROOMWALK_LEVELS_DIR ${CMAKE_INSTALL_FULL_DATADIR}/roomwalk/levels)

install(TARGETS roomwalk roomwalk-makedata roomwalk-sounds RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The texture sets that --textures NAME finds: the generated ones, and the
# courtyard where the texture tool is built.
# Each with its shade table, which the program builds here at build time: an
# installed set is never written to, and a run reads the table instead of
# building it. (A cross build that cannot run the program leaves it out; the
# table is then kept in the user's cache folder.)
set(ROOMWALK_SHADES_AT_BUILD OFF)
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
  set(ROOMWALK_SHADES_AT_BUILD ON)
endif()
function(roomwalk_set_shades dir name)
  if(NOT ROOMWALK_SHADES_AT_BUILD)
    return()
  endif()
  add_custom_command(OUTPUT ${dir}/SHADES.DAT
    COMMAND ${CMAKE_COMMAND} -E rm -f ${dir}/SHADES.DAT
    COMMAND roomwalk --headless --data ${dir} --frames 1 > /dev/null
    DEPENDS roomwalk ${dir}/MYWALLS.DAT ${dir}/GAMEPAL.DAT VERBATIM
    COMMENT "Building the shade table of the ${name} texture set")
  add_custom_target(${name}-shades ALL DEPENDS ${dir}/SHADES.DAT)
  # The set's files come from a command of another folder, which orders
  # nothing by itself: without this, a rebuild of both can leave the table
  # older than the textures it was built from, and the program builds it anew.
  add_dependencies(${name}-shades ${name}-data)
  install(FILES ${dir}/SHADES.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/${name})
endfunction()
# Each set's sounds, which roomwalk-makedata makes beside its files.
set(ROOMWALK_SOUND_FILES footstep-1.wav footstep-2.wav footstep-3.wav footstep-4.wav landing.wav bump.wav
    lift-start.wav lift-hum.wav lift-stop.wav door-motor.wav door-stop.wav switch.wav)
list(TRANSFORM ROOMWALK_SOUND_FILES PREPEND ${ROOMWALK_CLASSIC_DIR}/ OUTPUT_VARIABLE classic_sounds)
install(FILES ${ROOMWALK_CLASSIC_DIR}/MYWALLS.DAT ${ROOMWALK_CLASSIC_DIR}/GAMEPAL.DAT ${classic_sounds}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/classic)
roomwalk_set_shades(${ROOMWALK_CLASSIC_DIR} classic)
list(TRANSFORM ROOMWALK_SOUND_FILES PREPEND ${ROOMWALK_KEEP_DIR}/ OUTPUT_VARIABLE keep_sounds)
install(FILES ${ROOMWALK_KEEP_DIR}/MYWALLS.DAT ${ROOMWALK_KEEP_DIR}/GAMEPAL.DAT ${keep_sounds}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/keep)
roomwalk_set_shades(${ROOMWALK_KEEP_DIR} keep)
if(TARGET roomwalk-textures)
  install(TARGETS roomwalk-textures RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(TRANSFORM ROOMWALK_SOUND_FILES PREPEND ${ROOMWALK_COURTYARD_DIR}/ OUTPUT_VARIABLE courtyard_sounds)
  install(FILES ${ROOMWALK_COURTYARD_DIR}/MYWALLS.DAT ${ROOMWALK_COURTYARD_DIR}/GAMEPAL.DAT ${courtyard_sounds}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/textures/courtyard)
  roomwalk_set_shades(${ROOMWALK_COURTYARD_DIR} courtyard)
endif()
# (The window program, roomwalk-window, installs into libexec/roomwalk/ beside
# its own target.)

if(EXISTS ${CMAKE_SOURCE_DIR}/levels)
  install(DIRECTORY levels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/roomwalk/levels
          FILES_MATCHING PATTERN "*.level")
endif()

# The menu entry's actions, one for each shipped level but the built-in one
# (the entry itself starts that): the level's name (its file in levels/),
# its title naming the action.
file(GLOB level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.level)
set(ROOMWALK_MENU_LEVELS "")
foreach(level_file IN LISTS level_files)
  get_filename_component(level ${level_file} NAME_WE)
  if(NOT level STREQUAL "builtin")
    list(APPEND ROOMWALK_MENU_LEVELS ${level})
  endif()
endforeach()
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

# The software centre's entry: its release is the changelog's newest, dated
# as the changelog's trailer line dates it ("Fri, 25 Dec 2026 06:00:00").
set(ROOMWALK_APPSTREAM_ID invalid.roomwalk.roomwalk)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: its first entry's trailer line has no date: ${trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month EQUAL -1)
  message(FATAL_ERROR "packaging/changelog: no month ${CMAKE_MATCH_2} in its trailer line: ${trailer}")
endif()
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
if(day LESS 10)
  set(day 0${day})
endif()
set(ROOMWALK_RELEASE_DATE ${year}-${month}-${day})
set(ROOMWALK_VERSION ${PROJECT_VERSION})
configure_file(packaging/roomwalk.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ROOMWALK_APPSTREAM_ID}.metainfo.xml @ONLY)

# The menu entry starts a window: a build without one has none.
if(TARGET roomwalk-window)
  install(FILES ${CMAKE_BINARY_DIR}/roomwalk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/${ROOMWALK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
# The licence is in the copyright file, as Debian has it. The pages and their
# pictures, compressed where gzip is at hand, their links to files that are
# not installed left as text.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
find_program(GZIP_PROGRAM gzip)
file(GLOB installed_doc_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/NEWS.md
     ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.png ${CMAKE_SOURCE_DIR}/docs/*.svg)
set(installed_docs ${CMAKE_BINARY_DIR}/installed-docs)
add_custom_command(OUTPUT ${installed_docs}.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT_DIR=${installed_docs} -DGZIP=${GZIP_PROGRAM}
    -P ${CMAKE_SOURCE_DIR}/packaging/installed_docs.cmake
  DEPENDS ${installed_doc_sources} ${CMAKE_SOURCE_DIR}/packaging/installed_docs.cmake VERBATIM
  COMMENT "Making the documentation as installed")
add_custom_target(installed_docs ALL DEPENDS ${installed_docs}.stamp)
install(DIRECTORY ${installed_docs}/ DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Completion in bash, one file for the three programs, found under each one's name.
set(ROOMWALK_COMPLETED_PROGRAMS roomwalk roomwalk-makedata roomwalk-sounds)
if(TARGET roomwalk-textures)
  list(APPEND ROOMWALK_COMPLETED_PROGRAMS roomwalk-textures)
endif()
foreach(program IN LISTS ROOMWALK_COMPLETED_PROGRAMS)
  install(FILES packaging/roomwalk.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME ${program})
endforeach()

if(ROOMWALK_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME bash_completion
    COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/completion_test.sh ${CMAKE_SOURCE_DIR}/packaging/roomwalk.bash-completion
      ${CMAKE_BINARY_DIR})
  find_program(APPSTREAMCLI_PROGRAM appstreamcli)
  if(APPSTREAMCLI_PROGRAM)
    add_test(NAME appstream_metainfo
      COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/metainfo_test.sh ${CMAKE_SOURCE_DIR}
        ${CMAKE_BINARY_DIR}/${ROOMWALK_APPSTREAM_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/roomwalk.desktop
        ${PROJECT_VERSION})
  endif()
endif()

# The manual pages and the changelog, compressed as installed ones are where
# gzip is at hand.
set(ROOMWALK_VERSION ${PROJECT_VERSION})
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
# Stripped as Debian strips (CPack's own stripping leaves the .comment
# sections that lintian reports).
set(CPACK_STRIP_FILES OFF)
set(CPACK_ROOMWALK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_strip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries, and their versions, as dpkg-shlibdeps reads them
# from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
