# Plays SCRIPT with PROGRAM in a fresh folder WORK (screenshots and dumps with relative names land
# there), then compares every file of the folder EXPECTED, if there is one, with the file of the same
# name the run wrote.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT} --settings ${WORK}/settings --seed 1
                        --events ${WORK}/events.jsonl
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(errors)
  message("${errors}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: the program exited with ${result} (events: ${WORK}/events.jsonl)")
endif()
# The engine frees everything it made; the program names what outlived it.
if(errors MATCHES "engine objects left at exit")
  message(FATAL_ERROR "${SCRIPT}: engine objects outlived the engine")
endif()

if(IS_DIRECTORY ${EXPECTED})
  file(GLOB expected_files RELATIVE ${EXPECTED} ${EXPECTED}/*)
  foreach(name ${expected_files})
    if(NOT EXISTS ${WORK}/${name})
      message(FATAL_ERROR "${SCRIPT}: the run wrote no ${name}")
    endif()
    file(READ ${EXPECTED}/${name} wanted)
    file(READ ${WORK}/${name} written)
    string(STRIP "${wanted}" wanted)
    string(STRIP "${written}" written)
    if(NOT wanted STREQUAL written)
      message(FATAL_ERROR "${SCRIPT}: ${name} differs\n  expected: ${wanted}\n  written:  ${written}")
    endif()
  endforeach()
endif()
