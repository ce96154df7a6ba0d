# Fails unless LIBRARY defines for the dynamic linker exactly the JNI entry points.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" names "${table}")
list(TRANSFORM names STRIP)
list(SORT names)
set(expected
  JNI_OnLoad JNI_OnUnload
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad
  Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward
  Java_com_studio_salon_SalonLibrary_background Java_com_studio_salon_SalonLibrary_foreground
  Java_com_studio_salon_SalonLibrary_keyReleased Java_com_studio_salon_SalonLibrary_start
  Java_com_studio_salon_SalonLibrary_step Java_com_studio_salon_SalonLibrary_stop
  Java_com_studio_salon_SalonLibrary_touchBegan Java_com_studio_salon_SalonLibrary_touchEnded
  Java_com_studio_salon_SalonLibrary_touchMoved)
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
