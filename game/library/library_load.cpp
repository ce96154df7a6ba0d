// What a Java virtual machine calls when it loads and unloads the native library:
// the library's initialisation and its unload.

#include <jni.h>

#include "game/library/salon_library.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
  salonStartLibrary();
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { salonStopLibrary(); }
}
