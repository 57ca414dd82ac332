# The browser build's libraries, compiled for WebAssembly from Debian's sources by scripts/web_deps.sh.
# They stand in for the desktop's pkg-config targets under the same names, so the engine's own build
# reads the same either way. GL ES 2 (as WebGL 1) and EGL come with Emscripten itself.
set(QUILLMERE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Folder scripts/web_deps.sh installed the WebAssembly libraries into")
if(NOT EXISTS "${QUILLMERE_WEB_DEPS}/lib/cmake/SDL2")
  message(FATAL_ERROR "No WebAssembly libraries in ${QUILLMERE_WEB_DEPS}: run bash scripts/web_deps.sh first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILLMERE_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${QUILLMERE_WEB_DEPS}")

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)

# SDL's own CMake targets ask for -sUSE_SDL=2, Emscripten's downloaded port: the libraries are named
# here by file instead.
function(quillmere_web_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
function(quillmere_web_library name file)
  set(path "${QUILLMERE_WEB_DEPS}/lib/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: run bash scripts/web_deps.sh")
  endif()
  quillmere_web_target(${name} "${path}" ${ARGN})
  target_include_directories(${name} SYSTEM INTERFACE "${QUILLMERE_WEB_DEPS}/include/SDL2")
endfunction()
quillmere_web_library(PkgConfig::SDL2 libSDL2.a)
quillmere_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a Freetype::Freetype ZLIB::ZLIB PkgConfig::SDL2)
quillmere_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)
quillmere_web_target(PkgConfig::GLESV2)
quillmere_web_target(PkgConfig::EGL)
