# Writes OUT (a header) with the version the desktop host reports: the project version, the build's
# `git describe` and the project page. Run at every build, it rewrites the header only when its text
# changes. Without git, or outside a git checkout (a source tarball), the describe falls back to
# "v" followed by the project version.
#   cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -DHOMEPAGE=... -P BuildInfo.cmake
set(describe "")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --always --dirty
                  WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE describe
                  RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(failed)
    set(describe "")
  endif()
endif()
if(describe STREQUAL "")
  set(describe "v${VERSION}")
endif()
# Quotes and backslashes would end the C string early.
string(REGEX REPLACE "[\"\\\\]" "" describe "${describe}")
string(REGEX REPLACE "[\"\\\\]" "" HOMEPAGE "${HOMEPAGE}")
set(text "// Made by cmake/BuildInfo.cmake at build time.\n#pragma once\n"
         "#define SPROUT_VERSION \"${VERSION}\"\n"
         "#define SPROUT_GIT_DESCRIBE \"${describe}\"\n"
         "#define SPROUT_HOMEPAGE_URL \"${HOMEPAGE}\"\n")
string(CONCAT text ${text})
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
