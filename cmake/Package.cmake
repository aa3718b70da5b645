# The Debian package (`scripts/package`): what `cmake --install` lays out,
# under /usr. Its dependencies are the runtime packages of the libraries the
# program links, as dpkg-shlibdeps finds them, and the font the UI draws with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME citytrades)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The City Trades developers")
set(CPACK_PACKAGE_CONTACT "${CT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D open-city driving game of trade missions")
# The synopsis is the summary above; CPack indents these lines and turns the
# empty one into the paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "City Trades is a single-player 3D open-city driving game. Pick a car in the
garage, drive it through the city and play a fifteen-mission story of trade
jobs: hospital runs in an ambulance, garbage runs, fire-truck and taxi runs,
and car-park missions in your own car.

Around the story there is a shop, forty special cars, a stunt mode of ten
courses and waves of zombies. It plays with a keyboard, a gamepad, a mouse
or touch, and keeps all progress on this computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://citytrades.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL.so.1 itself when it makes the window, so no link names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
# Mesa's drivers draw the game where the machine has no GPU driver of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageGamesDir.cmake)
include(CPack)
