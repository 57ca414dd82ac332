# The engine's layers as libraries. Each library reaches the engine's headers through an include tree
# of its own in the build folder, which holds links to its own folders only; the trees of the layers it
# links come with them. An include of a layer above (or of another backend) names a file no tree of
# the library holds, so it does not compile.
set(QUILLMERE_LAYER_TREES ${PROJECT_BINARY_DIR}/layers)

function(quillmere_layer_link link target)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} old)
    if(old STREQUAL target)
      return()
    endif()
    file(REMOVE ${link})
  endif()
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

# quillmere_engine_layer(<target> [FOLDERS <folder>...] [FILES_OF <folder>] [EXCLUDE <regex>...]
#                        [PUBLIC <target>...] [PRIVATE <target>...])
# FOLDERS: folders of engine/ that belong whole to the library (their subfolders too), globbed per
# folder so a new file lands in its layer. FILES_OF: a folder whose own files belong, not its
# subfolders (the backends' shared part beside the backends). EXCLUDE: sources left out.
# PUBLIC: layers below that the library's headers include; PRIVATE: those only its sources do.
function(quillmere_engine_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;FILES_OF;EXCLUDE;PUBLIC;PRIVATE")
  set(engine ${PROJECT_SOURCE_DIR}/engine)
  set(tree ${QUILLMERE_LAYER_TREES}/${target})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${engine}/${folder}/*.cpp)
    list(APPEND sources ${found})
    quillmere_layer_link(${tree}/engine/${folder} ${engine}/${folder})
  endforeach()
  foreach(folder ${ARG_FILES_OF})
    file(GLOB found CONFIGURE_DEPENDS ${engine}/${folder}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB headers CONFIGURE_DEPENDS ${engine}/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      quillmere_layer_link(${tree}/engine/${folder}/${name} ${header})
    endforeach()
  endforeach()
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${tree})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  quillmere_warnings(${target})
endfunction()
