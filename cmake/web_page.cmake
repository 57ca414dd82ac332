# quillmere_web: the game as a browser page in QUILLMERE_WEB_PAGE_DIR (index.html, .js, .wasm and the
# .data file that carries the content, fetched with a progress bar before the game starts).
set(QUILLMERE_WEB_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Folder the browser page is written to")
set(web_page ${PROJECT_SOURCE_DIR}/engine/backend/web/index.html)
set(web_manifest ${PROJECT_SOURCE_DIR}/content/manifest.txt)

add_executable(quillmere_web ${CMAKE_CURRENT_SOURCE_DIR}/program/web/web_main.cpp)
target_include_directories(quillmere_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/program)
target_link_libraries(quillmere_web PRIVATE game stage_web stage_sdl stage)
quillmere_warnings(quillmere_web)
# The page is ours as it is (Debian's emscripten fails at minifying a generated one).
set_target_properties(quillmere_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${QUILLMERE_WEB_PAGE_DIR} LINK_DEPENDS "${web_manifest}")
add_custom_command(TARGET quillmere_web POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${web_page} ${QUILLMERE_WEB_PAGE_DIR}/index.html VERBATIM)
# WebGL 1 is the GL ES 2 the renderer speaks; the settings folder lives in IndexedDB (IDBFS).
target_link_options(quillmere_web PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall -lidbfs.js
  # SDL's audio calls these from its inline script; Emscripten adds them only for its own SDL port.
  # (In a file: their '$' would not survive the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/engine/backend/web/sdl_audio_js_functions.json
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_manifest}@/content-manifest.txt")
if(TARGET content)
  add_dependencies(quillmere_web content)
endif()
