# An installed copy of the game, moved to another prefix, runs from another directory on its own
# content (tests/install/install_check.sh).
if(SPROUT_BUILD_CONTENT AND TARGET sprout AND TARGET sprout-data)
  add_test(NAME install.relocated
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_check.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/install-check)
  set_tests_properties(install.relocated PROPERTIES TIMEOUT 300)
endif()

# The Debian package built from this tree, unpacked with dpkg -x, plays its title from there
# (tests/install/package_check.sh).
find_program(DPKG_DEB dpkg-deb)
find_program(HELP2MAN help2man)
if(SPROUT_BUILD_CONTENT AND TARGET sprout AND DPKG_DEB AND HELP2MAN)
  add_test(NAME install.package
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/package_check.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/package-check)
  set_tests_properties(install.package PROPERTIES TIMEOUT 900)
endif()
