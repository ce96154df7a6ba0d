# Runs the Java test in a JVM that checks every JNI call (-Xcheck:jni), and fails
# on its verdict, on any warning of the checker, or when a line the library must
# log is missing. Variables: JAVA, CLASSPATH, ARGS (a ;-list), EXPECT_LOG (a ;-list).
execute_process(COMMAND ${JAVA} -Xcheck:jni -cp ${CLASSPATH} JniLibraryTest ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(all "${out}${err}")
message("${all}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Java test failed (status ${status})")
endif()
if(all MATCHES "WARNING|FATAL ERROR|[Ee]xception in thread")
  message(FATAL_ERROR "the JVM's JNI checks complained")
endif()
foreach(line IN LISTS EXPECT_LOG)
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing log line: ${line}")
  endif()
endforeach()
