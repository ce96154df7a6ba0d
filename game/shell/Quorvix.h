#pragma once
// The thin native layer through which every screen reaches the host's ad SDK.
// Each operation calls one static method of the SDK's bridge class by name and
// signature through the engine's host bridge. A method the host lacks makes a
// command do nothing and a query answer false or 0; nothing is ever shown to
// the player. Main thread only.

#include <string_view>

/// Receives rewarded-video results. The screens that offer a rewarded unlock implement it
/// beside their layer base.
class QuorvixRewardListener {
 public:
  virtual ~QuorvixRewardListener() = default;
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;
};

class Quorvix {
 public:
  /// Where the host puts its rectangle banner; passed to it as an int, meaning is its own.
  enum rectangleBannerPostion {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    CENTER_LEFT = 3,
    CENTER = 4,
    CENTER_RIGHT = 5,
    BOTTOM_LEFT = 6,
    BOTTOM_CENTER = 7,
    BOTTOM_RIGHT = 8,
  };

  /// The SDK's bridge class, as the host bridge names it.
  static constexpr std::string_view kClassName = "com/sdk/quorvix/QuorvixBridge";

  static void showBannerAdsTop();
  static void showBannerAdsBottom();
  static void hideBannerAds();
  /// The banner's height in device pixels: the leading decimal number of the host's
  /// answer (spaces before it skipped), 0 when there is none.
  static int getBannerHeight();
  static void showRectangleBanner(rectangleBannerPostion position);
  static void hideRectangleBanner();
  static void showInterstitialAds();
  /// True only when the host answers exactly "YES".
  static bool isInterstitalADLoaded();
  static void showRewardAds();
  static void showMoreApps();
  /// True only when the host answers exactly "YES".
  static bool isIconADLoaded();
  /// Shows the icon advert over the width x height design rectangle centred on (x, y), sent
  /// to the host as whole frame pixels with the origin at the top-left (iconAdFrameRect).
  static void showIconAd(float x, float y, float width, float height);
  /// Hides the icon advert (the rectangle 0, 0, 0, 0).
  static void hideIconAd();
  static void showAppOpenAD();
  static void ShowOverlayAD();
  /// True only when the host answers exactly "YES".
  static bool isOverlayADLoaded();

  /// Makes `listener` the one receiver of rewarded-video results (not owned).
  static void setQuorvixRewardListener(QuorvixRewardListener* listener);
  /// Clears the receiver; results arriving later are dropped.
  static void removeQuorvixRewardListener();
};

/// A rectangle in frame pixels: left, top, width, height, origin top-left.
struct IconAdRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const IconAdRect&, const IconAdRect&) = default;
};

/// What showIconAd sends for the width x height design rectangle centred on (x, y), on the
/// current frame: each value truncated toward zero.
IconAdRect iconAdFrameRect(float x, float y, float width, float height);
