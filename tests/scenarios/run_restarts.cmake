# Plays the scenarios of the folder CASE (1.txt, 2.txt, ...) in order with PROGRAM, each in a new
# process on the same settings file in a fresh folder WORK. A scenario whose last command is `kill`
# must end by that signal; the others must end well.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB scripts ${CASE}/*.txt)
list(SORT scripts COMPARE NATURAL)
foreach(script ${scripts})
  get_filename_component(run ${script} NAME_WE)
  file(STRINGS ${script} commands REGEX "^[ \t]*[^# \t]")
  list(GET commands -1 last)
  string(STRIP "${last}" last)
  execute_process(COMMAND ${PROGRAM} --headless --script ${script} --settings ${WORK}/settings --seed 1
                          --events ${WORK}/events-${run}.jsonl
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE result
                  ERROR_VARIABLE errors)
  if(errors)
    message("${errors}")
  endif()
  if(last STREQUAL "kill")
    if(NOT result STREQUAL "Subprocess killed")
      message(FATAL_ERROR "${script}: the program should have been killed, but it ended with ${result}")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "${script}: the program exited with ${result} (events: ${WORK}/events-${run}.jsonl)")
  elseif(errors MATCHES "engine objects left at exit")
    message(FATAL_ERROR "${script}: engine objects outlived the engine")
  endif()
endforeach()
