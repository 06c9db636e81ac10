# What a desktop sees of the game: its version line, and the desktop entry and metainfo passing their
# validators where these are installed.
if(TARGET sprout)
  add_test(NAME desktop.version COMMAND $<TARGET_FILE:sprout> --version)
  set_tests_properties(desktop.version PROPERTIES
                       PASS_REGULAR_EXPRESSION "^sprout ${PROJECT_VERSION} \\([^()\n]+\\)\n$")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  add_test(NAME desktop.metainfo COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${SPROUT_METAINFO})
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop.entry
           COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/host/desktop/${SPROUT_APP_ID}.desktop)
endif()
# The game starts on distributions with glibc 2.34 (Ubuntu 22.04, the Steam runtime).
find_program(OBJDUMP objdump)
if(OBJDUMP AND TARGET sprout AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_test(NAME desktop.glibc COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/glibc_check.sh $<TARGET_FILE:sprout> 2.34)
endif()
