# `cmake --install` (add --strip for a release; `--component game` leaves out sprout-data): the game and sprout-data under CMAKE_INSTALL_BINDIR, the
# built content pack under CMAKE_INSTALL_DATADIR/sprout (found by the game from its executable through
# the relative path between the two, so the installed tree may be moved), the desktop entry, the
# AppStream metainfo and the icons, all named by the application id.
if(SPROUT_BUILD_CONTENT)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sprout COMPONENT game
          PATTERN ".*" EXCLUDE)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/host/desktop/${SPROUT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

# The metainfo's page and screenshots exist only with a project page to point at.
set(SPROUT_METAINFO_URL "")
set(SPROUT_METAINFO_SCREENSHOTS "")
if(NOT SPROUT_HOMEPAGE_URL STREQUAL "")
  string(REGEX REPLACE "/+$" "" _page "${SPROUT_HOMEPAGE_URL}")
  set(SPROUT_METAINFO_URL "  <url type=\"homepage\">${_page}</url>\n")
  string(CONCAT SPROUT_METAINFO_SCREENSHOTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>The title screen</caption>\n"
         "      <image>${_page}/screenshots/title.png</image>\n"
         "    </screenshot>\n"
         "    <screenshot>\n"
         "      <caption>Planning a month</caption>\n"
         "      <image>${_page}/screenshots/planner.png</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
set(SPROUT_METAINFO ${CMAKE_BINARY_DIR}/${SPROUT_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/host/desktop/${SPROUT_APP_ID}.metainfo.xml.in ${SPROUT_METAINFO} @ONLY)
install(FILES ${SPROUT_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# The icon is drawn in content/art/desktop/ and rendered with the pack.
install(FILES ${PROJECT_SOURCE_DIR}/content/art/desktop/sprout-icon-256.png.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SPROUT_APP_ID}.svg
        COMPONENT game)
if(SPROUT_BUILD_CONTENT)
  foreach(_size 48 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/content/sprout-icon-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${SPROUT_APP_ID}.png
            COMPONENT game)
  endforeach()
endif()
