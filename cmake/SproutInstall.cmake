# `cmake --install`: the game and sprout-data under bin/, the built content pack under share/sprout
# (found by the game beside its executable, so the installed tree may be moved), and the desktop entry
# with its icons.
include(GNUInstallDirs)
if(SPROUT_BUILD_CONTENT)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sprout
          PATTERN ".*" EXCLUDE)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/host/desktop/sprout.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon is drawn in content/art/desktop/ and rendered with the pack.
install(FILES ${PROJECT_SOURCE_DIR}/content/art/desktop/sprout-icon-256.png.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME sprout.svg)
if(SPROUT_BUILD_CONTENT)
  foreach(_size 48 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/content/sprout-icon-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME sprout.png)
  endforeach()
endif()
