# jni.h for the host bridge. Only the headers are needed to build; the VM comes from the Java process
# that loads the library. CMake does not know every distribution's JDK folder (Debian keeps
# /usr/lib/jvm/java-17-openjdk-amd64), so without JAVA_HOME the JDK is the one javac belongs to.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(QUILLMERE_JAVAC javac)
  if(QUILLMERE_JAVAC)
    file(REAL_PATH "${QUILLMERE_JAVAC}" javac)
    cmake_path(GET javac PARENT_PATH bin)
    cmake_path(GET bin PARENT_PATH JAVA_HOME)
  endif()
endif()
if(EMSCRIPTEN)
  if(NOT JAVA_HOME)
    set(JAVA_HOME "$ENV{JAVA_HOME}")
  endif()
  # A page has no Java VM: the host's JNI headers only build the bridge code, which nothing calls there.
  set(JNI_INCLUDE_DIRS "${JAVA_HOME}/include" "${JAVA_HOME}/include/linux")
  return()
endif()
find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)
