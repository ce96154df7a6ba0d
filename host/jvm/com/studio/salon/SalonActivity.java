package com.studio.salon;

/**
 * The host activity's static methods that the game calls. On a device this is the activity that
 * owns the view; here it is a plain class that records each call (see BridgeLog).
 */
public final class SalonActivity {
  private SalonActivity() {}

  private static void command(String method, Object... args) {
    BridgeLog.command(SalonActivity.class, method, args);
  }

  public static void Review_Popup() { command("Review_Popup"); }
  public static void AppOpenMethod() { command("AppOpenMethod"); }
  public static void firebaseEvent(String name) { command("firebaseEvent", name); }
  public static void showSponsorAdsMethod() { command("showSponsorAdsMethod"); }
  public static void showVideoSponsorAdsMethod() { command("showVideoSponsorAdsMethod"); }
  /** The host's text for a level number. */
  public static String Show_Level_call(int level) {
    return BridgeLog.query(SalonActivity.class, "Show_Level_call", level);
  }
}
