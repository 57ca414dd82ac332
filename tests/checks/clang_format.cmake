# Fails when clang-format would change any C++ file of ours. Run as a test: cmake -DCLANG_FORMAT=...
# -DROOT=<repository> -P clang_format.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false
     ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h ${ROOT}/game/*.cpp ${ROOT}/tools/*.h
     ${ROOT}/tools/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/content/*.h ${ROOT}/content/*.cpp
     ${ROOT}/host/*.h ${ROOT}/host/*.cpp)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files under ${ROOT}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE result
                WORKING_DIRECTORY ${ROOT})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format would change the files above: run clang-format -i on them")
endif()
message(STATUS "${count} files formatted as .clang-format says")
