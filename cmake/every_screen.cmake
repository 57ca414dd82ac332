# Writes <folder>/every_screen.h: every screen class of the game (found by its declaration) with its
# scene factory, for the code that must visit them all, so a new screen is walked without anyone
# listing it. The including target adds <folder> to its include path.
function(quillmere_every_screen_header folder)
  file(GLOB_RECURSE game_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.h)
  set(screen_includes "")
  set(screen_entries "")
  foreach(header ${game_headers})
    file(STRINGS ${header} declarations REGEX "^class [A-Za-z0-9_]+ : public Screen<")
    foreach(declaration ${declarations})
      string(REGEX REPLACE "^class ([A-Za-z0-9_]+) : .*" "\\1" screen_class "${declaration}")
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/game ${header})
      string(APPEND screen_includes "#include \"${relative}\"\n")
      string(APPEND screen_entries "    {\"${screen_class}\", &${screen_class}::createScene},\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${folder}/every_screen.h
       CONTENT "#pragma once\n// Made by cmake/every_screen.cmake from the game's headers.\n${screen_includes}\n#include <vector>\n\nstruct ScreenFactory {\n    const char* name;\n    stage::Scene* (*createScene)();\n};\n\ninline const std::vector<ScreenFactory>& everyScreen() {\n    static const std::vector<ScreenFactory> screens = {\n${screen_entries}    };\n    return screens;\n}\n"
       @ONLY)
endfunction()
