# Content pack helpers.
#
# sprout_content_generator(TARGET ARGS...) registers an executable target that writes *.png.svg / *.jpg.svg
# files into its own directory of the build tree, ${SPROUT_CONTENT_GEN_ROOT}/TARGET. The content build runs
# every registered generator before rendering, with ARGS where @SRC@ stands for the source content/ dir and
# @GEN@ for the generator's output dir. A generator rewrites a file only when its text changes.
set(SPROUT_CONTENT_GEN_ROOT ${CMAKE_BINARY_DIR}/content-gen)

function(sprout_content_generator target)
  set_property(GLOBAL APPEND PROPERTY SPROUT_CONTENT_GENERATORS ${target})
  set_property(GLOBAL PROPERTY SPROUT_CONTENT_GENERATOR_ARGS_${target} "${ARGN}")
endfunction()
