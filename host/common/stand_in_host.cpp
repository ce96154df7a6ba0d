/*
 * Keeps a small timed model of adverts that the game changes through callStatic and the host's
 * loop drives through tick. A call takes effect on the spot for the banner, rectangle and icon
 * flags, while a covering overlay is only marked pending, and tick later turns it into background,
 * foreground and reward events. Covering overlays share one set of cover fields, so one can be
 * pending or up at a time. All timing is measured against the time of the last tick, and touches
 * reach the cover only through touchWhileCovered.
 */
#include "host/common/stand_in_host.h"

#include <array>
#include <variant>

namespace salon::host {

namespace {

// Every method the device's host activity and its ad SDK offer the game.
constexpr std::array<std::string_view, 21> kMethods = {
    "bannerAdTop",       "bannerAdBottom",  "hideBanner",          "bannerHeight",
    "showRectangleBanner", "rectangleBannerHide", "interstitialAd", "isLoadinterstitialAd",
    "RewardVideoAD",     "moreApps",        "isIconLoaded",        "showIconAd",
    "AppOpenAD",         "ShowAlertAD",     "isAlertLoaded",       "Review_Popup",
    "AppOpenMethod",     "firebaseEvent",   "showSponsorAdsMethod", "showVideoSponsorAdsMethod",
    "Show_Level_call"};

// A name outside the list still counts as found in callStatic once setAnswer has given it an
// answer.
bool known(std::string_view method) {
  for (const auto m : kMethods)
    if (m == method) return true;
  return false;
}

// A missing argument or one of another type reads as 0, which lets showIconAd with too few
// arguments hide the icon, since it needs a positive width and height.
int intArg(const std::vector<engine::HostArg>& args, std::size_t i) {
  if (i >= args.size()) return 0;
  const int* v = std::get_if<int>(&args[i]);
  return v ? *v : 0;
}

}  // namespace

const char* rewardCallbackName(RewardResult result) {
  switch (result) {
    case RewardResult::Loaded: return "QuorvixOnRewardADLoaded";
    case RewardResult::Failed: return "QuorvixOnRewardAdFailedToLoad";
    case RewardResult::Earned: return "QuorvixOnUserEarnedReward";
  }
  return "";
}

StandInHost::StandInHost(AdsMode mode, JsonLines& log, engine::Size frame)
    : mode_(mode), log_(log), frame_(frame) {
  // A negative load time keeps tick from ever reporting a reward as loaded, so rewardLoaded_ stays
  // false.
  if (mode_ == AdsMode::None) rewardLoadsAt_ = -1;
}

std::string StandInHost::answerFor(std::string_view method) const {
  // Scripted answers win over the simulated state but do not change it: a scripted banner height
  // neither shows nor hides the banner.
  if (const auto it = answers_.find(method); it != answers_.end()) return it->second;
  const bool sim = mode_ == AdsMode::Simulate;
  if (method == "bannerHeight") return sim && banner_ ? "90" : "0";
  if (method == "isLoadinterstitialAd")
    return !sim || (!covered_ && now_ >= interstitialReadyAt_) ? "YES" : "NO";
  if (method == "isIconLoaded") return sim && now_ >= kIconLoad ? "YES" : "NO";
  if (method == "isAlertLoaded") return "NO";
  return "";
}

engine::HostResult StandInHost::callStatic(std::string_view className, std::string_view method,
                                           std::string_view signature,
                                           const std::vector<engine::HostArg>& args) {
  engine::HostResult result;
  result.found = known(method) || answers_.contains(method);
  if (result.found) {
    // The answer is taken before act runs, so it describes the state the call found, not the one
    // it leaves.
    if (engine::returnsText(signature)) result.text = answerFor(method);
    if (mode_ == AdsMode::Simulate) act(method, args);
  }
  log(className, method, signature, args, result);
  return result;
}

// Listed methods with no branch here, such as bannerAdBottom, are accepted and logged but change
// nothing.
void StandInHost::act(std::string_view method, const std::vector<engine::HostArg>& args) {
  if (method == "bannerAdTop") banner_ = true;
  else if (method == "hideBanner") banner_ = false;
  else if (method == "showRectangleBanner") rectangle_ = true;
  else if (method == "rectangleBannerHide") rectangle_ = false;
  else if (method == "showIconAd") {
    for (std::size_t i = 0; i < 4; ++i) iconRect_[i] = static_cast<float>(intArg(args, i));
    icon_ = iconRect_[2] > 0 && iconRect_[3] > 0;
  } else if (method == "interstitialAd") {
    if (now_ >= interstitialReadyAt_) cover(Overlay::Kind::Interstitial, kInterstitialShow);
  } else if (method == "AppOpenMethod") {
    cover(Overlay::Kind::AppOpen, kInterstitialShow);
  } else if (method == "RewardVideoAD") {
    if (rewardLoaded_) guard(Overlay::Kind::RewardedVideo, kRewardPlay);
  } else if (method == "Review_Popup") {
    guard(Overlay::Kind::RatingPrompt, -1);
  } else if (method == "moreApps") {
    guard(Overlay::Kind::MoreGames, -1);
  }
}

void StandInHost::guard(Overlay::Kind page, double seconds) {
  // Checked here as well as in cover, because a second request would otherwise replace the page
  // behind a gate that is already up.
  if (covered_ || coverPending_) return;
  guardedKind_ = page;
  guardedSeconds_ = seconds;
  holdSince_ = -1;
  cover(Overlay::Kind::ParentalGate, -1);
}

// The gate gives way to its page without the game hearing anything: it stays covered.
void StandInHost::openGuardedPage() {
  // Only the cover's kind and end time change. A video opened at 10 s ends at 13 s, its play time
  // counted from the opening of the gate and not from the game's request.
  coverKind_ = guardedKind_;
  coverUntil_ = guardedSeconds_ < 0 ? -1 : now_ + guardedSeconds_;
  earnOnUncover_ = guardedKind_ == Overlay::Kind::RewardedVideo;
  holdSince_ = -1;
  swallowUp_ = true;
}

Overlay StandInHost::gateButton() const {
  const float w = frame_.width, h = frame_.height;
  return {Overlay::Kind::GateButton, w * 0.3f, h * 0.68f, w * 0.4f, h * 0.18f, false};
}

void StandInHost::cover(Overlay::Kind kind, double seconds) {
  if (covered_ || coverPending_) return;  // one covering advert at a time
  coverPending_ = true;
  coverKind_ = kind;
  // The time runs from the request: an interstitial asked for at 5 s ends on the first tick at or
  // after 7 s and is ready again 3 s after that tick.
  coverUntil_ = seconds < 0 ? -1 : now_ + seconds;
}

void StandInHost::tick(double now, HostEvents& events) {
  now_ = now;
  // Flags are cleared before each event goes out, so a call made from inside the event can queue a
  // new cover, which waits for the next tick.
  if (coverPending_) {
    coverPending_ = false;
    covered_ = true;
    events.enterBackground();
  }
  const bool gate = covered_ && coverKind_ == Overlay::Kind::ParentalGate;
  // The small tolerance keeps rounding in summed frame times from delaying the opening by a frame.
  if (gate && holdSince_ >= 0 && now_ - holdSince_ >= kGateHold - 1e-9) openGuardedPage();
  if (covered_ && coverUntil_ >= 0 && now_ >= coverUntil_) uncoverPending_ = true;
  if (uncoverPending_) {
    uncoverPending_ = false;
    covered_ = false;
    holdSince_ = -1;
    swallowUp_ = false;
    const Overlay::Kind was = coverKind_;
    if (was == Overlay::Kind::Interstitial) interstitialReadyAt_ = now_ + kInterstitialLoad;
    // A gate closed early still has the gate's kind here, so the loaded video is kept; only a
    // video that was shown has to load again.
    if (was == Overlay::Kind::RewardedVideo) {
      rewardLoaded_ = false;
      rewardLoadsAt_ = now_ + kRewardLoad;
    }
    events.enterForeground();
    // The reward follows the foreground event, so the game is back before it hears that it earned
    // something.
    if (was == Overlay::Kind::RewardedVideo && earnOnUncover_) {
      earnOnUncover_ = false;
      events.deliverReward(RewardResult::Earned);
    }
  }
  if (rewardLoadsAt_ >= 0 && now_ >= rewardLoadsAt_) {
    rewardLoadsAt_ = -1;
    rewardLoaded_ = true;
    events.deliverReward(RewardResult::Loaded);
  }
}

std::vector<Overlay> StandInHost::overlays() const {
  std::vector<Overlay> out;
  const float w = frame_.width, h = frame_.height;
  if (banner_) out.push_back({Overlay::Kind::TopBanner, 0, 0, w, kBannerHeight, false});
  if (rectangle_)
    out.push_back({Overlay::Kind::RectangleBanner, (w - 300) / 2, h - 270, 300, 250, false});
  if (icon_)
    out.push_back({Overlay::Kind::IconAd, iconRect_[0], iconRect_[1], iconRect_[2], iconRect_[3],
                   false});
  if (covered_) {
    const bool prompt = coverKind_ == Overlay::Kind::RatingPrompt;
    out.push_back(prompt ? Overlay{coverKind_, (w - 500) / 2, (h - 300) / 2, 500, 300, true}
                         : Overlay{coverKind_, 0, 0, w, h, true});
    // Pushed after the gate so that it is drawn on top of it.
    if (coverKind_ == Overlay::Kind::ParentalGate) out.push_back(gateButton());
  }
  return out;
}

bool StandInHost::coversGame() const { return covered_; }

void StandInHost::touchWhileCovered(engine::TouchPhase phase, engine::Vec2 framePixel) {
  if (!covered_) return;
  if (coverKind_ == Overlay::Kind::ParentalGate) {
    const Overlay b = gateButton();
    const bool onButton = framePixel.x >= b.left && framePixel.x < b.left + b.width &&
                          framePixel.y >= b.top && framePixel.y < b.top + b.height;
    // The hold starts only with a press on the button; in a 1000 by 500 frame that is x from 300
    // up to 700 and y from 340 up to 430.
    if (phase == engine::TouchPhase::Down && onButton) holdSince_ = now_;
    // A tap anywhere else, or letting go too soon: back to the game, no page shown.
    if (phase == engine::TouchPhase::Up) uncoverPending_ = true;
    return;
  }
  if (phase != engine::TouchPhase::Up) return;
  // The first release after the gate opens is used up here. Later ones close only covers without
  // an end time, so a video or interstitial runs its full length.
  if (swallowUp_) swallowUp_ = false;
  else if (coverUntil_ < 0) uncoverPending_ = true;
}

void StandInHost::setAnswer(const std::string& method, const std::string& text) {
  answers_[method] = text;
}

void StandInHost::log(std::string_view className, std::string_view method,
                      std::string_view signature, const std::vector<engine::HostArg>& args,
                      const engine::HostResult& result) {
  if (!log_.enabled()) return;
  JsonWriter line = log_.begin();
  line.key("class").value(className).key("method").value(method);
  line.key("signature").value(signature).key("args").beginArray();
  for (const auto& arg : args) std::visit([&](const auto& v) { line.value(v); }, arg);
  line.endArray().key("answer");
  // Null marks a call with no text to return, or a method not found, as distinct from an empty
  // answer.
  if (result.found && engine::returnsText(signature)) line.value(result.text);
  else line.null();
  log_.finish(line);
}

void StandInHost::logCallback(RewardResult result) {
  log("com/sdk/quorvix/QuorvixRewardedAdmob", rewardCallbackName(result), "()V", {}, {});
}

}  // namespace salon::host
