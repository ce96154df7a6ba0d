#pragma once
// The three rewarded-video results, exported with C linkage under the names the
// SDK's rewarded-video class declares as native methods.
//
// An ad SDK calls them on a thread of its own, so they only queue the result
// (under a lock); the game acts on the queue on its own thread at the start of
// the next frame. A screen is therefore never touched from another thread, and
// a result reads the listener registered at that moment: one that arrives after
// the listener was removed is dropped (the loaded flag is still raised).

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

/// Acts on every queued result, oldest first; main thread (the start of each frame).
void runQueuedRewards();
/// Forgets the queued results (a new session does not inherit an old one's).
void dropQueuedRewards();
