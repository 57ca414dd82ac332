cmake_policy(SET CMP0057 NEW)
# The program where the system gives it little: no display for the window, an address space of 400 MB,
# 20 file descriptors. Each run ends by itself, in time, with a normal run or a clear message, never a
# signal.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_AUDIODRIVER} dummy)

# run(<name> <expected exit codes> <what stderr or stdout must say> <limits for sh> <program arguments>...)
function(run name codes says limits)
  execute_process(COMMAND ${TIMEOUT} -s KILL 120 sh -c "${limits} exec \"$0\" \"$@\"" ${PROGRAM} ${ARGN}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 137)
    message(FATAL_ERROR "${name}: still running after 120 s (stuck):\n${out}${err}")
  endif()
  if(NOT result IN_LIST codes)
    message(FATAL_ERROR "${name}: exited with ${result}, not one of ${codes}:\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${says}")
    message(FATAL_ERROR "${name}: no \"${says}\" in what it said:\n${out}${err}")
  endif()
  message(STATUS "${name}: exit ${result}")
endfunction()

# No display, no driver asked for: SDL would fall back to one that shows nothing.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
run("window without a display" "1" "cannot open a window" "" --settings ${WORK}/settings-window)

# A random player from start-up (the monkey exits 1 for a screen class it did not reach in so few
# events), and a scenario with a screenshot, which needs GL.
set(monkey --headless --monkey 1500 --seed 2)
set(script --headless --script ${SCENARIOS}/startup.txt --assets ${ASSETS})
run("20 file descriptors, random player" "0;1" "monkey: longest stay" "ulimit -n 20;" ${monkey}
    --settings ${WORK}/settings-fds)
run("20 file descriptors, scenario" "0;1" "expect line\\(s\\) played|cannot|screenshots will fail" "ulimit -n 20;"
    ${script} --settings ${WORK}/settings-fds-script)
# NOTE: the sanitizers reserve terabytes of address space for themselves; no limit fits them.
if(NOT SANITIZED)
  run("400 MB of address space, random player" "0;1" "monkey: longest stay" "ulimit -v 409600;" ${monkey}
      --settings ${WORK}/settings-memory)
  run("400 MB of address space, scenario" "0;1" "expect line\\(s\\) played|screenshots will fail" "ulimit -v 409600;"
      ${script} --settings ${WORK}/settings-memory-script)
endif()
