# The translations: po/LANG.po compiled by msgfmt into
# BUILD/locale/LANG/LC_MESSAGES/citytrades.mo (where the game finds them when
# run from the build tree) and installed under share/locale.
find_program(MSGFMT msgfmt REQUIRED)
file(READ ${CMAKE_SOURCE_DIR}/po/LINGUAS CT_LINGUAS)
string(REGEX REPLACE "[ \t\r\n]+" ";" CT_LINGUAS "${CT_LINGUAS}")
list(REMOVE_ITEM CT_LINGUAS "")
set(CT_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set(CT_MO_FILES)
foreach(lang ${CT_LINGUAS})
  set(mo ${CT_LOCALE_DIR}/${lang}/LC_MESSAGES/citytrades.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CT_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "msgfmt po/${lang}.po")
  list(APPEND CT_MO_FILES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/locale/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(ct_translations ALL DEPENDS ${CT_MO_FILES})
target_compile_definitions(ct_platform PUBLIC CT_DEFAULT_LOCALE_DIR="${CT_LOCALE_DIR}")
add_dependencies(ct_platform ct_translations)
