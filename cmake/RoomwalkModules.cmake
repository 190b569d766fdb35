# A pkg-config library that a chosen part of the build needs, as the target
# PkgConfig::PREFIX; without it, configuring stops with the hint.
function(roomwalk_require_module prefix module)
  find_package(PkgConfig)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(${prefix} IMPORTED_TARGET ${module})
  endif()
  if(NOT ${prefix}_FOUND)
    string(JOIN "" hint ${ARGN})
    message(FATAL_ERROR "${hint}")
  endif()
endfunction()

# A library of one folder: the folder's own sources, found at configure time,
# and the tree's src/ as the root of its includes.
function(roomwalk_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
