# Faults the game survives: a hundred kills at random moments of a playthrough, each followed by a
# save that loads back whole and a game that goes on; a kill after each commit of the store; a corrupt
# store, a truncated data file and an event script with a bad jump.
if(TARGET sprout AND SPROUT_BUILD_CONTENT)
  add_test(NAME faults.kill_restart
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/kill_restart.sh $<TARGET_FILE:sprout> ${CMAKE_BINARY_DIR}/content
                   100)
  set_tests_properties(faults.kill_restart PROPERTIES TIMEOUT 900)
  # A new game and a whole month killed after each commit of the store: every save left is whole.
  add_test(NAME faults.torn_saves
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/torn_saves.sh $<TARGET_FILE:sprout> ${CMAKE_BINARY_DIR}/content)
  set_tests_properties(faults.torn_saves PROPERTIES TIMEOUT 300)
  if(TARGET sprout-data)
    add_test(NAME faults.bad_inputs
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/faults/bad_inputs.sh $<TARGET_FILE:sprout>
                     $<TARGET_FILE:sprout-data> ${CMAKE_BINARY_DIR}/content)
  endif()
endif()

# The bot's own checks, in the unit-test binary.
if(TARGET sprout_tests)
  target_sources(sprout_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/faults/bot_checks_test.cpp)
endif()
