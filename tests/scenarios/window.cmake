# The program in its window (SDL's offscreen video driver, silent audio): it opens, plays frames of
# the loading screen in real time and ends cleanly when told to quit, as closing the window does.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
# NOTE: SDL's offscreen GL window leaks a little by itself (an empty SDL program does too), so
# sanitizer builds do not look for leaks in this run; the headless scenarios still do.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
# SIGTERM reaches the program as a quit request. NOTE: a sanitizer build on a busy machine can take
# seconds to open its window, so the run is given long enough to play frames after that.
execute_process(COMMAND ${TIMEOUT} --preserve-status -s TERM 10 ${PROGRAM} --settings ${WORK}/settings
                        --events ${WORK}/events.jsonl
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the windowed run exited with ${result}:\n${out}${err}")
endif()
if(err MATCHES "engine objects left at exit")
  message(FATAL_ERROR "engine objects outlived the engine in the windowed run:\n${err}")
endif()
file(STRINGS ${WORK}/events.jsonl events)
list(GET events 1 entered)
list(GET events -1 last)
if(NOT entered MATCHES "\"kind\":\"scene\",\"name\":\"LoadingScreen\"")
  message(FATAL_ERROR "the first scene was not the loading screen: ${entered}")
endif()
# Game time went on in the window: the quit comes a while after start-up.
if(NOT last MATCHES "^{\"t\":([1-9]|0\\.[1-9])[0-9.]*,\"kind\":\"quit\"}$")
  message(FATAL_ERROR "no quit some time after start-up at the end of the run: ${last}")
endif()
