# What `cmake --install` lays out, as Linux games are installed: the program
# on the PATH, its assets under share/, a desktop entry, icons in the hicolor
# theme, AppStream metadata and a man page made from --help. Everything is in
# the component "game". `scripts/check-install` checks the result.
include(GNUInstallDirs)

set(CT_APP_ID org.citytrades.CityTrades)
set(CT_DATA ${CMAKE_SOURCE_DIR}/packaging)
set(CT_METAINFO ${CT_DATA}/${CT_APP_ID}.metainfo.xml)
set(CT_MAINTAINER "The City Trades developers <dev@citytrades.org>")

# The installed program finds its assets from where it is, whatever prefix
# it was installed or packed under.
file(RELATIVE_PATH CT_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/citytrades)
target_compile_definitions(ct_app PRIVATE CT_INSTALLED_ASSETS="${CT_INSTALLED_ASSETS}")

# The newest release in the metainfo is this version, so a software centre
# and the package's changelog never name an older one.
file(READ ${CT_METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${CT_METAINFO}: the newest release is \"${CMAKE_MATCH_1}\", the project's version "
    "${PROJECT_VERSION}; add a <release> for it")
endif()

set(gen ${CMAKE_BINARY_DIR}/install)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${gen}/citytrades.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/install/manpage.py $<TARGET_FILE:citytrades> ${CT_METAINFO}
    ${gen}/citytrades.6.gz --gzip
  DEPENDS citytrades ${CMAKE_SOURCE_DIR}/tools/install/manpage.py ${CT_METAINFO}
  COMMENT "Writing the man page from citytrades --help" VERBATIM)
add_custom_command(OUTPUT ${gen}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/install/changelog.py ${CT_METAINFO} ${CT_MAINTAINER}
    ${gen}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/install/changelog.py ${CT_METAINFO} VERBATIM)
set(generated ${gen}/citytrades.6.gz ${gen}/changelog.gz)

# The PNG icons are drawn from the one SVG.
set(CT_ICON ${CT_DATA}/icons/${CT_APP_ID}.svg)
set(CT_ICON_SIZES 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(size ${CT_ICON_SIZES})
    set(png ${gen}/icons/${size}x${size}/${CT_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CT_ICON}
      DEPENDS ${CT_ICON} VERBATIM)
    list(APPEND generated ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (scripts/deps installs it): the install has the scalable icon only")
endif()
add_custom_target(install_files ALL DEPENDS ${generated})

install(TARGETS citytrades RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/citytrades COMPONENT game)
install(FILES ${CT_DATA}/${CT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CT_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${CT_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${gen}/citytrades.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CT_DATA}/copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

if(CT_TESTS)
  add_test(NAME install_check COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install ${CMAKE_BINARY_DIR})
  set_tests_properties(install_check PROPERTIES TIMEOUT 120)
endif()
