# cmake -DTOOL=... -DSAMPLE=plain.csv -DWORK=dir -P roundtrip.cmake
# SAMPLE's neighbour with the extension .dat is the same text packed under the key SproutGarden2026 by
# an independent RC4 and Base64 (openssl).
file(MAKE_DIRECTORY ${WORK})
get_filename_component(dir ${SAMPLE} DIRECTORY)
get_filename_component(base ${SAMPLE} NAME_WE)
set(expected ${dir}/${base}.dat)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(same a b)
  file(READ ${a} ha HEX)
  file(READ ${b} hb HEX)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()

run(${TOOL} --key SproutGarden2026 pack ${SAMPLE} ${WORK}/packed.csv)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pack failed: ${err}")
endif()
same(${WORK}/packed.csv ${expected})

run(${TOOL} unpack ${WORK}/packed.csv ${WORK}/unpacked.csv --key=SproutGarden2026)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "unpack failed: ${err}")
endif()
same(${WORK}/unpacked.csv ${SAMPLE})

# The build's key, and another key: round trip, but a different file.
run(${TOOL} pack ${SAMPLE} ${WORK}/build_key.csv)
run(${TOOL} unpack ${WORK}/build_key.csv ${WORK}/build_key_plain.csv)
same(${WORK}/build_key_plain.csv ${SAMPLE})
run(${TOOL} --key 0123456789abcdef pack ${SAMPLE} ${WORK}/other.csv)
run(${TOOL} unpack --key 0123456789abcdef ${WORK}/other.csv ${WORK}/other_plain.csv)
same(${WORK}/other_plain.csv ${SAMPLE})
file(READ ${WORK}/other.csv other)
file(READ ${expected} default)
if(other STREQUAL default)
  message(FATAL_ERROR "--key did not change the key")
endif()

# Keys of another length, and files that are not Base64, are refused.
run(${TOOL} --key short pack ${SAMPLE} ${WORK}/bad.csv)
if(rc EQUAL 0 OR NOT err MATCHES "16")
  message(FATAL_ERROR "a 5-character key was accepted: ${err}")
endif()
file(WRITE ${WORK}/broken.csv "abc\n")
run(${TOOL} unpack ${WORK}/broken.csv ${WORK}/broken_plain.csv)
if(rc EQUAL 0 OR NOT err MATCHES "Base64")
  message(FATAL_ERROR "unpack of a non-Base64 file succeeded: ${err}")
endif()
