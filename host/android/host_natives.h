#pragma once
// What a Java host calls: the library's load and unload, and the natives of
// com.studio.salon.SalonLibrary that an activity calls from its surface and
// life-cycle callbacks.
//
// The game lives on one thread, the one that called start: step must come
// from it. Touches, the key, background and foreground may come from any
// thread; they only queue and the game hears them at the start of the next
// step. One lock serialises every native, so stop, from whatever thread, never
// meets a frame half done. A native called out of order or with a bad
// argument is refused with one log line and changes nothing.

#include <jni.h>

extern "C" {

/// Keeps the JVM, looks up the bridge's classes and makes the game's one GameApp.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
/// Stops a running game and destroys the GameApp.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);

/// Launches the game on a frame of width x height pixels; true when it runs.
JNIEXPORT jboolean JNICALL Java_com_studio_salon_SalonLibrary_start(JNIEnv* env, jclass type,
                                                                    jint width, jint height,
                                                                    jstring assetsDir,
                                                                    jstring writableDir,
                                                                    jlong seed);
/// One frame, its picture copied into a direct buffer of at least 1024 x 768 x 4 bytes:
/// 1 done, 0 the game has ended (the host closes), -1 refused.
JNIEXPORT jint JNICALL Java_com_studio_salon_SalonLibrary_step(JNIEnv* env, jclass type,
                                                               jobject frame);
/// A finger at a frame pixel (origin top-left).
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_touchBegan(JNIEnv* env, jclass type,
                                                                     jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_touchMoved(JNIEnv* env, jclass type,
                                                                     jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_touchEnded(JNIEnv* env, jclass type,
                                                                     jfloat x, jfloat y);
/// A key released (every key is the back key to the game).
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_keyReleased(JNIEnv* env, jclass type,
                                                                      jint keyCode);
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_background(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_foreground(JNIEnv* env, jclass type);
/// Ends the game; a later start begins afresh.
JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_stop(JNIEnv* env, jclass type);
}
