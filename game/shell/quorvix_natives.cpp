#include "game/shell/quorvix_natives.h"

#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(JNIEnv*,
                                                                                         jobject) {
  LockManage = true;
  if (quorvixRewardListener != nullptr) quorvixRewardListener->onRewardAdLoaded();
}

JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad(JNIEnv*, jobject) {
  if (quorvixRewardListener != nullptr) quorvixRewardListener->onRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(JNIEnv*, jobject) {
  if (quorvixRewardListener != nullptr) quorvixRewardListener->onUserEarnedReward();
}
}
