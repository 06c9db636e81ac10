# `cpack -G DEB` (or ./scripts/package.sh): sprout_VERSION_ARCH.deb with the game (the `game` install
# component, without sprout-data) laid out as Debian places games: /usr/games/sprout and its content in
# /usr/share/games/sprout (cmake/DebLayout.cmake moves them there and adds the man page, the changelog
# and the copyright), stripped, its dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME sprout)
set(CPACK_PACKAGE_VENDOR "Sprout Studio")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sprout Studio <games@sproutstudio.com>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Sprout;game;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPROUT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "life simulation: raise a daughter from twelve to eighteen")
# The long description under the summary (CPack puts the summary first and a space before each line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sprout (小芽成长记) is a life simulation in Chinese. You raise a girl from
the age of twelve through six years of play, month by month: plan her
classes, jobs and rest, talk with her, dress her, take her out into town and
celebrate the festivals with her. Fifty endings wait at eighteen, and which
one she reaches depends on how she was raised.
.
It plays in Simplified or Traditional Chinese, with the mouse, a touch
screen, the keyboard alone or a game controller.")
set(SPROUT_DEB_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
set(SPROUT_DEB_COPYRIGHT ${PROJECT_SOURCE_DIR}/packaging/debian/copyright)
configure_file(${PROJECT_SOURCE_DIR}/cmake/DebLayout.cmake.in ${CMAKE_BINARY_DIR}/DebLayout.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/DebLayout.cmake)
include(CPack)
