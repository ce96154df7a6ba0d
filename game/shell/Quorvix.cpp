/*
 * Turns ad operations into static calls on the SDK's bridge class, using JNI-style signatures.
 * Commands discard the result, while queries ask for a string and convert it to a bool or a
 * number. Icon adverts pass through iconAdFrameRect first, because callers think in design
 * coordinates and the host in frame pixels. The reward listener is a shared plain pointer that
 * showRewardAds does not set, so a screen registers itself before asking for a video.
 */
#include "game/shell/Quorvix.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/shell/Globals.h"
#include "game/shell/host_call.h"

namespace {

void command(std::string_view method) { hostCall(Quorvix::kClassName, method, "()V"); }

// Showing and hiding share this one host method; the four ints must keep the order left, top,
// width, height.
void sendIconRect(int left, int top, int width, int height) {
  hostCall(Quorvix::kClassName, "showIconAd", "(IIII)V", {left, top, width, height});
}

// The signature asks for a Java String rather than a boolean, which is why the answer is compared
// as text.
bool yesNo(std::string_view method) {
  return hostSaysYes(hostCall(Quorvix::kClassName, method, "()Ljava/lang/String;"));
}

}  // namespace

void Quorvix::showBannerAdsTop() { command("bannerAdTop"); }
void Quorvix::showBannerAdsBottom() { command("bannerAdBottom"); }
void Quorvix::hideBannerAds() { command("hideBanner"); }

int Quorvix::getBannerHeight() {
  const engine::HostResult answer = hostCall(kClassName, "bannerHeight", "()Ljava/lang/String;");
  return answer.found ? leadingNumber(answer.text) : 0;
}

void Quorvix::showRectangleBanner(rectangleBannerPostion position) {
  // The enumerator's number is what crosses to the host, CENTER as 4 for example, so renumbering
  // the enum would change the request.
  hostCall(kClassName, "showRectangleBanner", "(I)V", {static_cast<int>(position)});
}
void Quorvix::hideRectangleBanner() { command("rectangleBannerHide"); }
void Quorvix::showInterstitialAds() { command("interstitialAd"); }
bool Quorvix::isInterstitalADLoaded() { return yesNo("isLoadinterstitialAd"); }
void Quorvix::showRewardAds() { command("RewardVideoAD"); }
void Quorvix::showMoreApps() { command("moreApps"); }
bool Quorvix::isIconADLoaded() { return yesNo("isIconLoaded"); }

void Quorvix::showIconAd(float x, float y, float width, float height) {
  const IconAdRect r = iconAdFrameRect(x, y, width, height);
  sendIconRect(r.left, r.top, r.width, r.height);
}

void Quorvix::hideIconAd() { sendIconRect(0, 0, 0, 0); }
void Quorvix::showAppOpenAD() { command("AppOpenAD"); }
void Quorvix::ShowOverlayAD() { command("ShowAlertAD"); }
bool Quorvix::isOverlayADLoaded() { return yesNo("isAlertLoaded"); }

// Replaces whichever listener was there. The pointer must be cleared before its object is
// destroyed, as the destructor of WatchPopupHost does.
void Quorvix::setQuorvixRewardListener(QuorvixRewardListener* listener) {
  quorvixRewardListener = listener;
}

// Clears the pointer whoever set it, so a caller that may have been replaced compares it with
// itself first.
void Quorvix::removeQuorvixRewardListener() { quorvixRewardListener = nullptr; }

// With a 1024 x 768 window, a 2048 x 1536 frame and a scale of 2, a 100 x 50 rectangle centred on
// (512, 384) has minX 462 and maxY 409. That gives left 1024 - 100 = 924, top 768 - 50 = 718,
// width 200 and height 100.
IconAdRect iconAdFrameRect(float x, float y, float width, float height) {
  // A centred, unscaled probe node measured the way the host measures: its box in the
  // window, then mapped onto the frame around the centres of both.
  engine::Node probe;
  probe.setAnchor({0.5f, 0.5f});
  probe.setPosition(x, y);
  probe.setContentSize({width, height});
  const engine::Rect box = probe.boundingBox();

  const engine::SceneManager& scenes = engine::Engine::current().scenes();
  const engine::Size frame = scenes.frameSize();
  const engine::Size window = scenes.windowSize();
  const engine::Vec2 scale = scenes.viewScale();
  const float left = frame.width / 2 + (box.minX() - window.width / 2) * scale.x;
  // Design y grows upward and frame y downward, so the top edge comes from maxY and its offset is
  // subtracted.
  const float top = frame.height / 2 - (box.maxY() - window.height / 2) * scale.y;
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(box.size.width * scale.x),
          static_cast<int>(box.size.height * scale.y)};
}
