# Run by CPack on its staging tree before it packs it: strips the programs as
# Debian's packaging strips them (dh_strip), the symbols and the .comment and
# .note sections gone, the build id kept.
file(GLOB_RECURSE staged LIST_DIRECTORIES false ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(file IN LISTS staged)
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # an ELF file
    execute_process(COMMAND ${CPACK_ROOMWALK_STRIP} --remove-section=.comment --remove-section=.note
                            --strip-unneeded ${file}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${file}")
    endif()
  endif()
endforeach()
