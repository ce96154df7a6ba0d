package com.sdk.quorvix;

/**
 * The ad SDK's rewarded-video class: it tells the game, on a thread of its own, that a video has
 * loaded, failed to load, or earned the player its reward. The game only queues these and acts
 * on them at the start of its next frame.
 */
public final class QuorvixRewardedAdmob {
  public native void QuorvixOnRewardADLoaded();
  public native void QuorvixOnRewardAdFailedToLoad();
  public native void QuorvixOnUserEarnedReward();
}
