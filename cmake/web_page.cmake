# quillmere_web: the game as a browser page in QUILLMERE_WEB_PAGE_DIR (index.html, .js, .wasm and the
# .data file that carries the content, fetched with a progress bar before the game starts; a service
# worker, an app manifest and icons, so it can be installed and played offline).
set(QUILLMERE_WEB_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Folder the browser page is written to")
set(web_source ${PROJECT_SOURCE_DIR}/engine/backend/web)
set(web_page ${web_source}/index.html)
set(web_manifest ${PROJECT_SOURCE_DIR}/content/manifest.txt)

add_executable(quillmere_web ${CMAKE_CURRENT_SOURCE_DIR}/program/web/web_main.cpp)
target_include_directories(quillmere_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/program)
target_link_libraries(quillmere_web PRIVATE game stage_web stage_sdl stage)
quillmere_warnings(quillmere_web)
# The page is ours as it is (Debian's emscripten fails at minifying a generated one).
set_target_properties(quillmere_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${QUILLMERE_WEB_PAGE_DIR} LINK_DEPENDS "${web_manifest}")
# The page's app icons, drawn from the game's own art by the content recipes.
find_program(QUILLMERE_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
set(web_icons)
foreach(size 192 512)
  set(icon ${QUILLMERE_WEB_PAGE_DIR}/icon-${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${QUILLMERE_PYTHON}
            ${PROJECT_SOURCE_DIR}/content/tools/build_asset.py page_icons icon-${size}.png ${icon}
            ${CMAKE_CURRENT_BINARY_DIR}/page-icons
    DEPENDS ${PROJECT_SOURCE_DIR}/content/art/page_icons.py ${PROJECT_SOURCE_DIR}/content/art/title.py
            ${PROJECT_SOURCE_DIR}/content/art/character.py ${PROJECT_SOURCE_DIR}/content/art/beards.py
            ${PROJECT_SOURCE_DIR}/content/tools/svg.py
    COMMENT "Page icon ${size}"
    VERBATIM)
  list(APPEND web_icons ${icon})
endforeach()
# Content-hashed names for the program, script and data, and the page, service worker and manifest that
# name them: made again whenever the program or one of the page's own files changes.
add_custom_command(
  OUTPUT ${QUILLMERE_WEB_PAGE_DIR}/index.html ${QUILLMERE_WEB_PAGE_DIR}/sw.js
  COMMAND ${QUILLMERE_PYTHON} ${web_source}/stamp_page.py ${QUILLMERE_WEB_PAGE_DIR} ${web_source}
  DEPENDS quillmere_web $<TARGET_FILE:quillmere_web> ${web_page} ${web_source}/sw.js
          ${web_source}/manifest.webmanifest ${web_source}/stamp_page.py ${web_icons}
  COMMENT "Browser page: hashed names, service worker, manifest"
  VERBATIM)
add_custom_target(quillmere_web_page ALL DEPENDS ${QUILLMERE_WEB_PAGE_DIR}/index.html)
# The page's copy of the content, made smaller without a visible change (shrink_pictures.mjs: lossless
# recompression, a palette where the pixels stay within the tested tolerance). It runs at every build
# and redoes only what changed; the page is linked again when its report changes.
find_program(QUILLMERE_NODE node REQUIRED)
set(page_assets ${CMAKE_BINARY_DIR}/page-assets)
set(page_report ${CMAKE_BINARY_DIR}/page-assets.json)
add_custom_target(quillmere_page_assets
  COMMAND ${QUILLMERE_NODE} ${web_source}/shrink_pictures.mjs ${CMAKE_BINARY_DIR}/assets ${page_assets} ${page_report}
  BYPRODUCTS ${page_report}
  COMMENT "Page content: pictures made smaller" VERBATIM)
if(TARGET content)
  add_dependencies(quillmere_page_assets content)
endif()
add_dependencies(quillmere_web quillmere_page_assets)
set_property(TARGET quillmere_web APPEND PROPERTY LINK_DEPENDS ${page_report})
# WebGL 1 is the GL ES 2 the renderer speaks; the settings folder lives in IndexedDB (IDBFS).
target_link_options(quillmere_web PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall -lidbfs.js
  # SDL's audio calls these from its inline script; Emscripten adds them only for its own SDL port.
  # (In a file: their '$' would not survive the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/engine/backend/web/sdl_audio_js_functions.json
  "SHELL:--preload-file ${page_assets}@/assets"
  "SHELL:--preload-file ${web_manifest}@/content-manifest.txt")
if(TARGET content)
  add_dependencies(quillmere_web content)
endif()
