# The playthrough bot: one whole game per strategy, and two games in a row on one data directory (the
# second starts over the first's finished save and keeps its world). The pack is whole (the linter
# proves it), so any missing picture or file fails the run, and so does a script played more than 12 times
# in one game. A long soak: see README.md.
if(TARGET sprout AND SPROUT_BUILD_CONTENT)
  set(_seed 101)
  foreach(strategy random study work balanced social)
    add_test(NAME bot.${strategy}
             COMMAND $<TARGET_FILE:sprout> --headless --bot --strategy ${strategy} --seed ${_seed} --max-plays 12
                     --content ${CMAKE_BINARY_DIR}/content
                     --report ${CMAKE_CURRENT_BINARY_DIR}/bot-${strategy}.txt)
    math(EXPR _seed "${_seed} + 1")
  endforeach()
  add_test(NAME bot.two_in_a_row
           COMMAND $<TARGET_FILE:sprout> --headless --bot --playthroughs 2 --seed 201 --max-plays 12
                   --content ${CMAKE_BINARY_DIR}/content
                   --report ${CMAKE_CURRENT_BINARY_DIR}/bot-two.txt)
  # The second language names its buttons NAME_ft.png: the bot plays a whole game there too.
  add_test(NAME bot.language2
           COMMAND $<TARGET_FILE:sprout> --headless --bot --strategy balanced --seed 105 --max-plays 12 --language 2
                   --content ${CMAKE_BINARY_DIR}/content
                   --report ${CMAKE_CURRENT_BINARY_DIR}/bot-language2.txt)
  # The same seed plays the same game: bot.balanced once more, its report compared.
  add_test(NAME bot.same_seed
           COMMAND ${CMAKE_COMMAND} -DSPROUT=$<TARGET_FILE:sprout> -DCONTENT=${CMAKE_BINARY_DIR}/content
                   -DSEED=104 -DFIRST=${CMAKE_CURRENT_BINARY_DIR}/bot-balanced.txt
                   -DAGAIN=${CMAKE_CURRENT_BINARY_DIR}/bot-balanced-again.txt
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/bot/same_seed.cmake)
  set_tests_properties(bot.balanced PROPERTIES FIXTURES_SETUP bot_balanced_report)
  set_tests_properties(bot.same_seed PROPERTIES FIXTURES_REQUIRED bot_balanced_report)
  # A sample of the plans content/ENDINGS.md names: each must end in one of the endings of its family.
  # job-38 and pair-13-29 aim at courses that start locked: they must open them first; father picks
  # the father. An entry may give its seed (default 301). Measured with the present class levels:
  # father reaches 750 on each of seeds 301-312, romance-boy1 726 on each of seeds 301-307 (with the
  # economy before, father fell short of the force on 301 and the boy's game ended at 715 on 302).
  set(_plans "focus-1:705,701,721,717" "naughty:716,743,744,723" "romance-boy1:726,730,742,731"
             "job-38:727" "pair-13-29:725" "father:750:302")
  set(_plan_tests)
  foreach(entry ${_plans})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 plan)
    list(GET parts 1 endings)
    set(seed 301)
    list(LENGTH parts n)
    if(n GREATER 2)
      list(GET parts 2 seed)
    endif()
    add_test(NAME bot.plan.${plan}
             COMMAND $<TARGET_FILE:sprout> --headless --bot --strategy ${plan} --seed ${seed}
                     --expect-ending ${endings} --max-plays 12 --content ${CMAKE_BINARY_DIR}/content
                     --report ${CMAKE_CURRENT_BINARY_DIR}/bot-plan-${plan}.txt)
    list(APPEND _plan_tests bot.plan.${plan})
  endforeach()
  set_tests_properties(bot.random bot.study bot.work bot.balanced bot.social bot.two_in_a_row bot.same_seed
                       ${_plan_tests}
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 900)
endif()
