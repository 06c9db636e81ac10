# The content pipeline's tests: the builder and the generator in the unit tests, the linter on fixture
# packs, and (once the pack is complete) the linter on the built pack.
if(TARGET sprout_tests AND TARGET sprout_assets_core AND TARGET sprout_uigen_core)
  target_link_libraries(sprout_tests PRIVATE sprout_assets_core sprout_uigen_core)
endif()

set(_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/content)
add_test(NAME content.lint_whole_fixture
         COMMAND ${CMAKE_COMMAND} -DASSETS=$<TARGET_FILE:sprout-assets> -DDATA=$<TARGET_FILE:sprout-data>
                 -DSRC=${_fixtures}/whole -DOUT=${CMAKE_CURRENT_BINARY_DIR}/fixture-packs/whole
                 -P ${_fixtures}/lint_fixture.cmake)
add_test(NAME content.lint_broken_fixture
         COMMAND ${CMAKE_COMMAND} -DASSETS=$<TARGET_FILE:sprout-assets> -DDATA=$<TARGET_FILE:sprout-data>
                 -DSRC=${_fixtures}/broken -DOUT=${CMAKE_CURRENT_BINARY_DIR}/fixture-packs/broken
                 -DRAW=${_fixtures}/broken/raw -DEXPECTED=${_fixtures}/broken/expected.txt
                 -P ${_fixtures}/lint_fixture.cmake)
add_test(NAME content.lint_ft_fixture
         COMMAND ${CMAKE_COMMAND} -DASSETS=$<TARGET_FILE:sprout-assets> -DDATA=$<TARGET_FILE:sprout-data>
                 -DSRC=${_fixtures}/whole -DOUT=${CMAKE_CURRENT_BINARY_DIR}/fixture-packs/whole-ft
                 -P ${_fixtures}/lint_ft_fixture.cmake)
add_test(NAME content.contact_sheet
         COMMAND ${CMAKE_COMMAND} -DASSETS=$<TARGET_FILE:sprout-assets> -DDATA=$<TARGET_FILE:sprout-data>
                 -DSRC=${_fixtures}/whole -DOUT=${CMAKE_CURRENT_BINARY_DIR}/fixture-packs/contact-sheet
                 -P ${_fixtures}/contact_sheet.cmake)

# The default pack must stay whole: every id and picture the game and the scripts name is in it.
option(SPROUT_LINT_STRICT "Lint the built content pack as a test" ON)
if(SPROUT_LINT_STRICT AND SPROUT_BUILD_CONTENT)
  # CAST.md's numbers table is written from reward.csv (sprout-data cast-numbers): the lint fails when it
  # differs.
  add_test(NAME content.lint COMMAND $<TARGET_FILE:sprout-data> lint --cast ${CMAKE_SOURCE_DIR}/content/CAST.md
                                     ${CMAKE_BINARY_DIR}/content)
  add_test(NAME content.lint_ft COMMAND $<TARGET_FILE:sprout-data> lint --language 2
                                            --phrases ${CMAKE_SOURCE_DIR}/content/traditional-tw.txt ${CMAKE_BINARY_DIR}/content)
  # Every story, holiday and ending picture is drawn for its own scene: no two look alike at
  # thumbnail size.
  add_test(NAME content.no_near_copies
           COMMAND $<TARGET_FILE:sprout-data> near-copies ${CMAKE_BINARY_DIR}/content
                   --match cg_[0-9].jpg --match cg_[0-9][0-9].jpg --match cg_7[0-9][0-9].jpg
                   --match cg_712[12].jpg --match pic_[0-9].jpg)
  # ...and the measure does see a copy: a picture and its Traditional variant are one picture.
  add_test(NAME content.near_copies_seen
           COMMAND $<TARGET_FILE:sprout-data> near-copies ${CMAKE_BINARY_DIR}/content
                   --match cg_701.jpg --match cg_701_ft.jpg)
  set_tests_properties(content.near_copies_seen PROPERTIES PASS_REGULAR_EXPRESSION "2 pictures, 1 near-copy pairs")
endif()
