# Reference screenshots of the screens: tests/golden/NAME.scn drives the game to a screen and ends with
# `expect-screenshot NAME.png`, compared with tests/golden/NAME.png (half size, with a tolerance). A failed
# comparison leaves the frame and its differences in build/golden-diffs/. After an intended visual change:
# ./scripts/refresh-goldens.sh (rewrites the references; commit them).
if(TARGET sprout AND SPROUT_BUILD_CONTENT)
  file(GLOB GOLDEN_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/golden/*.scn)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/golden-diffs)
  foreach(scn ${GOLDEN_SCRIPTS})
    get_filename_component(name ${scn} NAME_WE)
    add_test(NAME golden.${name}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_scenario.sh $<TARGET_FILE:sprout> ${scn} ${CMAKE_BINARY_DIR}/content
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/golden)
    set_tests_properties(golden.${name} PROPERTIES LABELS golden
                         ENVIRONMENT "SPROUT_SCREENSHOT_DIFFS=${CMAKE_BINARY_DIR}/golden-diffs")
  endforeach()
endif()
