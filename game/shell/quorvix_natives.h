#pragma once
// The three rewarded-video results, exported with C linkage under the names the
// SDK's rewarded-video class declares as native methods. The host must call
// them on the game's main thread. They read the registered listener at the
// moment they run, so a result after the listener was removed is dropped (the
// loaded flag is still raised).

#include <jni.h>

extern "C" {

/// A rewarded video has loaded: raises LockManage, then tells the listener, if any.
JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(JNIEnv* env, jobject self);
/// Loading failed: tells the listener, if any.
JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad(JNIEnv* env, jobject self);
/// The player earned the reward: tells the listener, if any.
JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(JNIEnv* env, jobject self);
}
