/*
 * Forwards each operation to a static-style call on the host activity by method name and JNI
 * signature, through hostCall.
 */
#include "game/shell/AdSponsor.h"

#include "game/shell/host_call.h"

namespace {

// The signature "()V" limits this helper to host methods that take nothing and return nothing.
void command(std::string_view method) { hostCall(AdSponsor::kClassName, method, "()V"); }

}  // namespace

void AdSponsor::RateGame() { command("Review_Popup"); }
void AdSponsor::AppOpenMethod() { command("AppOpenMethod"); }

void AdSponsor::setFirebaseEvent(const std::string& name) {
  hostCall(kClassName, "firebaseEvent", "(Ljava/lang/String;)V", {name});
}

void AdSponsor::showSponsorAds() { command("showSponsorAdsMethod"); }
void AdSponsor::showVideoSponsorAds() { command("showVideoSponsorAdsMethod"); }

std::string AdSponsor::Show_Level_No(int level) {
  const engine::HostResult answer =
      hostCall(kClassName, "Show_Level_call", "(I)Ljava/lang/String;", {level});
  return answer.found ? answer.text : std::string();
}
