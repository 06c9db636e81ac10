# libFuzzer harnesses (tests/fuzz), built with clang when it is there, as a project of their own in
# <build>/fuzz. Each runs for a short while over its committed seed corpus as a test; a long run:
# see README.md.
find_program(SPROUT_CLANGXX NAMES clang++)
find_program(SPROUT_CLANG NAMES clang)
option(SPROUT_BUILD_FUZZ "Build the libFuzzer harnesses with clang" ON)
set(SPROUT_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz harness runs in the tests")
if(SPROUT_BUILD_FUZZ AND SPROUT_CLANGXX AND SPROUT_CLANG AND NOT SPROUT_SANITIZE)
  include(ExternalProject)
  set(_fuzz_bin ${CMAKE_BINARY_DIR}/fuzz)
  set(_names data_file slot_string world_string event_script plist narration)
  # Narration lines up to 64 KB, each within a slow-unit limit: a line that takes quadratic time fails.
  set(_args_narration -max_len=65536 -timeout=10)
  set(_products)
  foreach(name ${_names})
    list(APPEND _products ${_fuzz_bin}/fuzz_${name})
  endforeach()
  ExternalProject_Add(sprout_fuzz
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
    BINARY_DIR ${_fuzz_bin}
    CMAKE_ARGS -DCMAKE_C_COMPILER=${SPROUT_CLANG} -DCMAKE_CXX_COMPILER=${SPROUT_CLANGXX}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPROUT_ROOT=${CMAKE_SOURCE_DIR}
               -DSPROUT_DATA_KEY=${SPROUT_DATA_KEY}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_products}
    INSTALL_COMMAND "")
  foreach(name ${_names})
    add_test(NAME fuzz.${name}
             COMMAND ${CMAKE_COMMAND} -E env UBSAN_OPTIONS=halt_on_error=1
                     sh -c "mkdir -p '${_fuzz_bin}/found/${name}' && exec '${_fuzz_bin}/fuzz_${name}' -max_total_time=${SPROUT_FUZZ_SECONDS} ${_args_${name}} -seed=1 -print_final_stats=1 -close_fd_mask=3 '${_fuzz_bin}/found/${name}' '${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name}'")
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
