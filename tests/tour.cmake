# The tour: every screen and state checked by the driver's `audit`, in both languages; any finding fails.
foreach(language 1 2)
  add_test(NAME tour.language${language}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_scenario.sh $<TARGET_FILE:sprout> ${CMAKE_CURRENT_SOURCE_DIR}/tour/tour.scn
                   ${CMAKE_BINARY_DIR}/content --language ${language})
endforeach()
