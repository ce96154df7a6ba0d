#pragma once
// Operations of the host activity class: the rating prompt, the app-open
// advert, an analytics event, sponsor adverts and a level text. Same rules as
// Quorvix: a missing method does nothing and answers an empty text.

#include <string>
#include <string_view>

class AdSponsor {
 public:
  /// The host activity class, as the host bridge names it.
  static constexpr std::string_view kClassName = "com/studio/salon/SalonActivity";

  static void RateGame();
  static void AppOpenMethod();
  /// Sends `name` to the host's analytics as a text.
  static void setFirebaseEvent(const std::string& name);
  static void showSponsorAds();
  static void showVideoSponsorAds();
  /// The host's text for this level number; empty when the host has no answer.
  static std::string Show_Level_No(int level);
};
