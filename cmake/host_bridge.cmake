# The Java side the game talks to. The class paths are build settings: the game calls static methods
# on these classes, and its native methods carry the JNI symbol names that follow from them.
set(QUILLMERE_HOST_ACTIVITY_CLASS "org/quillmere/app/QuillmereActivity" CACHE STRING
    "Class path of the Java host activity (ads, exit popup; declares the host's native reports)")
set(QUILLMERE_NATIVE_ALERT_CLASS "org/quillmere/app/NativeAlert" CACHE STRING
    "Class path of the Java class that shows the native alert dialog and reports its answers")
set(QUILLMERE_HOST_HELPER_CLASS "org/quillmere/stage/StageHelper" CACHE STRING
    "Class path of the platform's Java helper class (vibration)")

# A class in a package, in names that need no escaping beyond '_' in a JNI symbol name.
function(quillmere_check_class_path classPath)
  if(NOT classPath MATCHES "^[A-Za-z][A-Za-z0-9_]*(/[A-Za-z][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "Host class path '${classPath}': a package and a class, in letters, digits and '_', "
                        "joined by '/'")
  endif()
endfunction()

# The JNI symbol prefix of a class's native methods: "Java_" and the class path with '_' as "_1" and
# '/' as '_'.
function(quillmere_jni_prefix out classPath)
  string(REPLACE "_" "_1" mangled "${classPath}")
  string(REPLACE "/" "_" mangled "${mangled}")
  set(${out} "Java_${mangled}" PARENT_SCOPE)
endfunction()

foreach(path IN ITEMS "${QUILLMERE_HOST_ACTIVITY_CLASS}" "${QUILLMERE_NATIVE_ALERT_CLASS}"
                      "${QUILLMERE_HOST_HELPER_CLASS}")
  quillmere_check_class_path("${path}")
endforeach()
quillmere_jni_prefix(QUILLMERE_HOST_ACTIVITY_JNI "${QUILLMERE_HOST_ACTIVITY_CLASS}")
quillmere_jni_prefix(QUILLMERE_NATIVE_ALERT_JNI "${QUILLMERE_NATIVE_ALERT_CLASS}")

include(${PROJECT_SOURCE_DIR}/cmake/jni.cmake)
target_include_directories(game SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
target_compile_definitions(game PRIVATE
  QUILLMERE_HOST_ACTIVITY_CLASS="${QUILLMERE_HOST_ACTIVITY_CLASS}"
  QUILLMERE_NATIVE_ALERT_CLASS="${QUILLMERE_NATIVE_ALERT_CLASS}"
  QUILLMERE_HOST_HELPER_CLASS="${QUILLMERE_HOST_HELPER_CLASS}"
  QUILLMERE_HOST_ACTIVITY_JNI=${QUILLMERE_HOST_ACTIVITY_JNI}
  QUILLMERE_NATIVE_ALERT_JNI=${QUILLMERE_NATIVE_ALERT_JNI})

# The library a Java host loads: the whole game (its native methods and JNI_OnLoad included) and the
# whole engine, so code loaded beside it can use any of it. A browser page loads no such library.
if(NOT EMSCRIPTEN)
  set(objects $<TARGET_OBJECTS:game>)
  foreach(layer ${QUILLMERE_ENGINE_LIBRARIES})
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()
  add_library(quillmere_jni SHARED ${objects})
  # The layers' own libraries (SDL, GL, PNG...); their objects are all in already.
  target_link_libraries(quillmere_jni PRIVATE stage)
  target_link_options(quillmere_jni PRIVATE LINKER:--no-undefined)
endif()
