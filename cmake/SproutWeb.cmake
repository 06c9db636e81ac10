# The browser build (emscripten): the libraries come from scripts/web-deps.sh's prefix and are linked by
# path (the compiler's own "ports" would download them). They stand in for the desktop's pkg-config
# targets, so engine/, Classes/ and host/desktop/ build unchanged.
set(SPROUT_WEB_DEPS "" CACHE PATH "Prefix of the browser build's libraries (scripts/web-deps.sh prints it)")
if(NOT EXISTS "${SPROUT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SPROUT_WEB_DEPS (${SPROUT_WEB_DEPS}) holds no libraries: run ./scripts/web.sh")
endif()
set(SPROUT_WEB_CONTENT "${CMAKE_SOURCE_DIR}/build/content" CACHE PATH
    "The content pack the browser build packs and tests with (the desktop build makes it)")

function(_sprout_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  set(_libs)
  foreach(lib ${ARGN})
    list(APPEND _libs "${SPROUT_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SPROUT_WEB_DEPS}/include;${SPROUT_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()
_sprout_web_library(SDL2 SDL2_ttf SDL2_image SDL2_mixer SDL2 harfbuzz freetype png z)
_sprout_web_library(PLIST plist)
_sprout_web_library(SQLITE3 sqlite3)
_sprout_web_library(PNG png z)
_sprout_web_library(MPG123 mpg123)
# No threads in the page (they would need a cross-origin isolated site): what the engine runs on a thread
# runs in line there.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_compile_definitions(SPROUT_NO_FONTCONFIG)
# wasm-ld takes whole archives as the GNU linker does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# clang's -Wall also warns of unused lambda captures, which the desktop's gcc build does not check.
add_compile_options(-Wno-unused-lambda-capture)
# The engine's plain "z" is our zlib, not the compiler's port.
add_library(z INTERFACE IMPORTED)
set_target_properties(z PROPERTIES INTERFACE_LINK_LIBRARIES "${SPROUT_WEB_DEPS}/lib/libz.a")
