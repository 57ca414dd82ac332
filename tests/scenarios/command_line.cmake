# The program's command line: what it accepts, what it refuses (exit 2 with a message and the usage,
# before anything runs) and the exit codes of scenario runs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/broken.txt "wait 1\n# a comment\ntapp 10 20\n")
file(WRITE ${WORK}/failing.txt "expect scene NoSuchScreen\nexpect setting float AdScaleRatio 1.0\n")
# With no events file the debug lines are still events, the native entry point's first of all.
# Without any content the game still runs its screens; each missing file is an event.
file(MAKE_DIRECTORY ${WORK}/no_content)
file(WRITE ${WORK}/no_content.txt "expect event missing-file quarn_loading_bg.png\n"
                                  "expect event missing-file quarn_loading_timer8.png\n"
                                  "wait 3.2\nexpect scene Main_Screen\nexpect event missing-file BGSound.mp3\n"
                                  "tap 384 512\nwait 1\n")
file(WRITE ${WORK}/passing.txt "expect scene LoadingScreen\nexpect event log main\n")

set(failures "")

# run(<expected exit code> <regex the output must match> <arguments...>)
function(run code pattern)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  # Messages (stderr) first, then the summary (stdout).
  set(text "${err}${out}")
  if(NOT result STREQUAL "${code}")
    set(failures "${failures}\n  ${ARGN}: exit ${result}, wanted ${code}\n${text}" PARENT_SCOPE)
  elseif(NOT text MATCHES "${pattern}")
    set(failures "${failures}\n  ${ARGN}: output does not match '${pattern}':\n${text}" PARENT_SCOPE)
  endif()
endfunction()

set(usage "usage: quillmere")
run(0 "${usage}.*--headless.*--script FILE.*--monkey EVENTS.*--settings FILE.*--assets DIR.*--seed N.*--events FILE.*--size WxH.*--help" --help)
run(2 "unknown option '--fullscreen'.*${usage}" --fullscreen)
run(2 "unknown option 'extra'.*${usage}" --headless extra)
run(2 "--seed needs a value.*${usage}" --headless --seed)
run(2 "--seed wants a whole number.*'-1'" --headless --seed -1)
run(2 "--seed wants a whole number.*'4294967296'" --headless --seed 4294967296)
run(2 "--seed wants a whole number.*'7x'" --headless --seed 7x)
run(2 "--size wants WIDTHxHEIGHT.*'0x1024'" --headless --size 0x1024)
run(2 "--size wants WIDTHxHEIGHT.*'1080'" --headless --size 1080)
run(2 "--size wants WIDTHxHEIGHT.*'10x10x10'" --headless --size 10x10x10)
run(2 "--settings needs a value" --headless --settings)
run(2 "--assets: '${WORK}/none' is not a folder" --headless --assets ${WORK}/none)
run(2 "--events: cannot write" --headless --events ${WORK}/none/events.jsonl)
# Events that cannot be written fail the run that made them.
run(1 "--events: cannot write '/dev/full': No space left on device" --headless --script ${WORK}/passing.txt
    --events /dev/full)
# A binary file is named so, its bytes not echoed.
string(ASCII 1 2 control)
file(WRITE ${WORK}/binary.txt "wait 1\n${control} binary\n")
run(2 "binary.txt:2: not a text file \\(byte 0x01\\)" --headless --script ${WORK}/binary.txt)
run(2 "--script plays a scenario without a window; add --headless" --script ${WORK}/passing.txt)
run(2 "cannot read scenario '${WORK}/missing.txt'" --headless --script ${WORK}/missing.txt)
run(2 "--monkey wants a number of events from 1 to 1000000000, got '0'" --headless --monkey 0)
run(2 "--monkey wants a number of events.*'ten'" --headless --monkey ten)
run(2 "--monkey wants a number of events.*'1000000001'" --headless --monkey 1000000001)
run(2 "--monkey plays without a window; add --headless" --monkey 10)
run(2 "--monkey and --script cannot be used together" --headless --monkey 10 --script ${WORK}/passing.txt)
# A short random run cannot reach every screen: it names its seed (1 when none is given), what it
# reached and what not, and fails.
run(1 "monkey: seed 1: 3 events, [0-9]+ frames.*LoadingScreen 1\n.*monkey: not reached:.* HelloWorld"
    --headless --monkey 3)
# A broken script names its line and nothing runs: no event log is started.
run(2 "broken.txt:3: unknown command 'tapp'" --headless --script ${WORK}/broken.txt --events ${WORK}/broken.jsonl)
if(EXISTS ${WORK}/broken.jsonl)
  set(failures "${failures}\n  the broken script ran: ${WORK}/broken.jsonl exists")
endif()

run(0 "" --headless)
run(0 "passing.txt: 2 expect line\\(s\\) played, 0 failed" --headless --script ${WORK}/passing.txt --seed 1 --size 1080x2160)
run(0 "no_content.txt: 4 expect line\\(s\\) played, 0 failed"
    --headless --script ${WORK}/no_content.txt --assets ${WORK}/no_content)
run(1 "failing.txt:1: expect scene NoSuchScreen\n  expected: a layer of class NoSuchScreen in the scene entered last\n  found: layers of class LoadingScreen.*failing.txt: 2 expect line\\(s\\) played, 1 failed"
    --headless --script ${WORK}/failing.txt)

if(failures)
  message(FATAL_ERROR "command line checks failed:${failures}")
endif()
