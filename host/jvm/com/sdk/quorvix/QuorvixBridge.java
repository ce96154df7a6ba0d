package com.sdk.quorvix;

import com.studio.salon.BridgeLog;

/**
 * The ad SDK's bridge class as the game calls it: every static method the game relies on, with
 * its exact name and signature. This stand-in shows no advert; it records each call and answers
 * from the host's script (see BridgeLog).
 */
public final class QuorvixBridge {
  private QuorvixBridge() {}

  private static void command(String method, Object... args) {
    BridgeLog.command(QuorvixBridge.class, method, args);
  }

  private static String query(String method) {
    return BridgeLog.query(QuorvixBridge.class, method);
  }

  public static void bannerAdTop() { command("bannerAdTop"); }
  public static void bannerAdBottom() { command("bannerAdBottom"); }
  public static void hideBanner() { command("hideBanner"); }
  /** The top banner's height in device pixels, as decimal text. */
  public static String bannerHeight() { return query("bannerHeight"); }
  public static void showRectangleBanner(int position) { command("showRectangleBanner", position); }
  public static void rectangleBannerHide() { command("rectangleBannerHide"); }
  public static void interstitialAd() { command("interstitialAd"); }
  /** "YES" when an interstitial is ready. */
  public static String isLoadinterstitialAd() { return query("isLoadinterstitialAd"); }
  public static void RewardVideoAD() { command("RewardVideoAD"); }
  public static void moreApps() { command("moreApps"); }
  /** "YES" when an icon advert is ready. */
  public static String isIconLoaded() { return query("isIconLoaded"); }
  /** Left, top, width, height in frame pixels, origin top-left; all zeros hide it. */
  public static void showIconAd(int left, int top, int width, int height) {
    command("showIconAd", left, top, width, height);
  }
  public static void AppOpenAD() { command("AppOpenAD"); }
  public static void ShowAlertAD() { command("ShowAlertAD"); }
  /** "YES" when an overlay advert is ready. */
  public static String isAlertLoaded() { return query("isAlertLoaded"); }
}
