# The game built as players get it, without the driver, the bot and the fault hooks (see
# build/without_driver.sh); in build/without-driver, so later runs rebuild only what changed.
add_test(NAME build.without_driver
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/build/without_driver.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR}/without-driver)
set_tests_properties(build.without_driver PROPERTIES PROCESSORS 2 TIMEOUT 1800)
