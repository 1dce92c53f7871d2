# A desktop JDK for the Android bridge: javac for the Java sources and the JNI headers and libjvm
# with which the tests start a VM in-process. Sets DRIZZLE_JDK_FOUND.
find_package(Java 11 COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # FindJNI looks under JAVA_HOME; Debian's javac is a link into its JDK's folder.
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} drizzle_javac)
  cmake_path(GET drizzle_javac PARENT_PATH drizzle_java_bin)
  cmake_path(GET drizzle_java_bin PARENT_PATH JAVA_HOME)
endif()
find_package(JNI COMPONENTS JVM)
if(Java_FOUND AND JNI_FOUND)
  set(DRIZZLE_JDK_FOUND ON)
else()
  set(DRIZZLE_JDK_FOUND OFF)
endif()
