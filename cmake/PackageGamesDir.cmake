# Run by CPack on the staged package before it is packed: Debian keeps the
# programs of games in /usr/games (on every player's PATH), so the package
# moves the program there from bin/, where `cmake --install` puts it. The
# program finds its assets as before (/usr/games/../share/citytrades).
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/citytrades"
  "${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin/citytrades")
if(NOT staged)
  message(FATAL_ERROR "the package has no usr/bin/citytrades under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program ${staged})
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${program}" "${usr}/games/citytrades")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
