# Plays the game of bot.balanced again with its seed and strategy: the report (ending, months, virtual
# seconds, money, attributes) must be the same, so playthrough benchmarks compare like with like.
#   -DSPROUT=sprout -DCONTENT=dir -DSEED=n -DFIRST=report of bot.balanced -DAGAIN=report to write
execute_process(COMMAND ${SPROUT} --headless --bot --strategy balanced --seed ${SEED} --content ${CONTENT}
                        --report ${AGAIN}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second game of seed ${SEED} failed (exit ${rc})")
endif()
file(READ ${FIRST} first)
file(READ ${AGAIN} again)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "two games of seed ${SEED} differ:\n--- first\n${first}--- again\n${again}")
endif()
