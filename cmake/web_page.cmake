# quillmere_web: the game as a browser page in QUILLMERE_WEB_PAGE_DIR (index.html, .js, .wasm and the
# content in data parts: the first fetched with a progress bar before the game starts, the others while
# it runs; a service worker, an app manifest and icons, so it can be installed and played offline).
set(QUILLMERE_WEB_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Folder the browser page is written to")
set(web_source ${PROJECT_SOURCE_DIR}/engine/backend/web)
set(web_page ${web_source}/index.html)
set(web_manifest ${PROJECT_SOURCE_DIR}/content/manifest.txt)
set(web_parts ${PROJECT_SOURCE_DIR}/content/page_parts.txt)

add_executable(quillmere_web ${CMAKE_CURRENT_SOURCE_DIR}/program/web/web_main.cpp)
target_include_directories(quillmere_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/program)
target_link_libraries(quillmere_web PRIVATE game stage_web stage_sdl stage)
quillmere_warnings(quillmere_web)
# The page is ours as it is (Debian's emscripten fails at minifying a generated one).
set_target_properties(quillmere_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${QUILLMERE_WEB_PAGE_DIR})
# The page's app icons, drawn from the game's own art by the content recipes.
find_program(QUILLMERE_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
find_program(QUILLMERE_OPTIPNG optipng REQUIRED)
set(web_icons)
foreach(size 192 512)
  set(icon ${QUILLMERE_WEB_PAGE_DIR}/icon-${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${QUILLMERE_PYTHON}
            ${PROJECT_SOURCE_DIR}/content/tools/build_asset.py page_icons icon-${size}.png ${icon}
            ${CMAKE_CURRENT_BINARY_DIR}/page-icons
    # Recompressed losslessly: a quarter smaller, and the service worker downloads them too.
    COMMAND ${QUILLMERE_OPTIPNG} -quiet -o2 ${icon}
    DEPENDS ${PROJECT_SOURCE_DIR}/content/art/page_icons.py ${PROJECT_SOURCE_DIR}/content/art/title.py
            ${PROJECT_SOURCE_DIR}/content/art/character.py ${PROJECT_SOURCE_DIR}/content/art/beards.py
            ${PROJECT_SOURCE_DIR}/content/tools/svg.py
    COMMENT "Page icon ${size}"
    VERBATIM)
  list(APPEND web_icons ${icon})
endforeach()
# The page's copy of the content, made smaller without a visible change (shrink_pictures.mjs: lossless
# recompression, a palette where the pixels stay within the tested tolerance). It runs at every build
# and redoes only what changed; the data parts are packed again when its report changes.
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
# The content in the parts the page brings one after another (content/page_parts.txt).
add_custom_command(
  OUTPUT ${QUILLMERE_WEB_PAGE_DIR}/content-parts.json
  COMMAND ${QUILLMERE_PYTHON} ${web_source}/pack_content.py ${page_assets} ${web_manifest} ${web_parts}
          ${QUILLMERE_WEB_PAGE_DIR}
  DEPENDS quillmere_page_assets ${page_report} ${web_manifest} ${web_parts} ${web_source}/pack_content.py
  COMMENT "Browser page: data parts"
  VERBATIM)
# Content-hashed names for the program, script and data parts, and the page, service worker and
# manifest that name them: made again whenever the program, the content or a page file changes.
add_custom_command(
  OUTPUT ${QUILLMERE_WEB_PAGE_DIR}/index.html ${QUILLMERE_WEB_PAGE_DIR}/sw.js
  COMMAND ${QUILLMERE_PYTHON} ${web_source}/stamp_page.py ${QUILLMERE_WEB_PAGE_DIR} ${web_source}
  DEPENDS quillmere_web $<TARGET_FILE:quillmere_web> ${QUILLMERE_WEB_PAGE_DIR}/content-parts.json ${web_page}
          ${web_source}/sw.js ${web_source}/manifest.webmanifest ${web_source}/stamp_page.py ${web_icons}
  COMMENT "Browser page: hashed names, service worker, manifest"
  VERBATIM)
add_custom_target(quillmere_web_page ALL DEPENDS ${QUILLMERE_WEB_PAGE_DIR}/index.html)
# WebGL 1 is the GL ES 2 the renderer speaks; the settings folder lives in IndexedDB (IDBFS). The page
# writes each data part's files into the program's file system itself (FS), the first before main runs
# (a run dependency). Linked for size: the program is most of what the first frame waits for.
target_link_options(quillmere_web PRIVATE
  -Os -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency -lidbfs.js
  # SDL's audio calls these from its inline script; Emscripten adds them only for its own SDL port.
  # (In a file: their '$' would not survive the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/engine/backend/web/sdl_audio_js_functions.json)
