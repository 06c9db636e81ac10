# The game library in a real JVM: small Java classes of the host's package are compiled with the JDK,
# the library is loaded, and the bridge is driven both ways (tests/jni/). Not with the sanitizers: a JVM
# cannot load a library built with them.
if(TARGET sprout_jni AND NOT SPROUT_SANITIZE)
  find_package(Java COMPONENTS Development)
  find_package(JNI)
  if(Java_FOUND AND JNI_FOUND)
    add_library(sprout_jni_probe SHARED ${CMAKE_CURRENT_SOURCE_DIR}/jni/Probe.cpp)
    target_include_directories(sprout_jni_probe PRIVATE ${JNI_INCLUDE_DIRS} ${PROJECT_SOURCE_DIR}/Classes
                                                        ${PROJECT_SOURCE_DIR}/engine)
    target_link_libraries(sprout_jni_probe PRIVATE sprout_jni)

    set(_jni_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
    file(GLOB _jni_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/com/quorin/*.java)
    add_custom_command(OUTPUT ${_jni_classes}/com/quorin/JniCheck.class
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${_jni_classes}
                       COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${_jni_classes} ${_jni_java}
                       DEPENDS ${_jni_java}
                       COMMENT "Compiling the JNI test classes"
                       VERBATIM)
    add_custom_target(jni_test_classes ALL DEPENDS ${_jni_classes}/com/quorin/JniCheck.class sprout_jni_probe)

    add_test(NAME jni.bridge
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/jni/run_jni_test.sh ${Java_JAVA_EXECUTABLE} ${_jni_classes}
                     $<TARGET_FILE:sprout_jni> $<TARGET_FILE:sprout_jni_probe> ${CMAKE_CURRENT_BINARY_DIR}/jni-data)
  else()
    message(STATUS "No JDK found: the JNI test is not built")
  endif()
endif()
