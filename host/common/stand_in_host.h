#pragma once
// The stand-in for the device's host activity and its ad SDK.
//
// It answers the game's static host calls the way the real host would and
// writes each call to the host log. With AdsMode::None (the default for a
// child at a desktop) no advert is ever shown or ready: the banner is "0"
// pixels high, no icon advert or rewarded video is ever ready, and the
// interstitial query answers "YES" so that the splash is not held waiting for
// an advert that never comes. With AdsMode::Simulate it behaves like an SDK:
// adverts load after a few seconds and show as plain overlays that the host
// draws over the game, covering ones with background / foreground around them.
// Before every page that would take the child out of the game (more games, the
// rating prompt, a rewarded video) it asks a grown-up first: a gate that opens
// only when its button is held for three seconds. Any other tap, or letting go
// too soon, returns to the game, which sees the page as not shown.
//
// Whatever a call sets off (a callback, a trip to the background) is queued
// and delivered by tick() between frames, on the main thread, never from
// inside the game's own call.

#include <map>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/engine.h"
#include "engine/services/host_bridge.h"
#include "host/common/json_lines.h"
#include "host/common/options.h"

namespace salon::host {

/// The three rewarded-video results.
enum class RewardResult { Loaded, Failed, Earned };

/// The native callback's name for a result.
const char* rewardCallbackName(RewardResult result);

/// What the stand-in asks of the host that runs it; called only from tick().
class HostEvents {
 public:
  virtual ~HostEvents() = default;
  virtual void deliverReward(RewardResult result) = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
};

/// A plain advert drawn by the host over the game, in frame pixels (origin top-left).
struct Overlay {
  enum class Kind { TopBanner, RectangleBanner, IconAd, Interstitial, AppOpen, RewardedVideo,
                    RatingPrompt, MoreGames, ParentalGate, GateButton };
  Kind kind;
  float left, top, width, height;
  bool covers;  // takes the game's place: the game is in the background meanwhile
};

class StandInHost final : public engine::HostBridge {
 public:
  StandInHost(AdsMode mode, JsonLines& log, engine::Size frame);

  engine::HostResult callStatic(std::string_view className, std::string_view method,
                                std::string_view signature,
                                const std::vector<engine::HostArg>& args) override;

  /// From now on `method` is found and answers `text` when it returns text.
  void setAnswer(const std::string& method, const std::string& text);
  /// Writes a delivered reward callback to the host log.
  void logCallback(RewardResult result);

  /// Advances the stand-in to `now` seconds and delivers what has fallen due.
  void tick(double now, HostEvents& events);
  /// The overlays showing now, bottom first.
  std::vector<Overlay> overlays() const;
  /// True while a covering overlay is up; the host's input then goes to it, not the game.
  bool coversGame() const;
  /// A finger event at a frame pixel while the game is covered: a click (its Up) closes a
  /// dismissible overlay; on the gate, holding its button opens the page it guards.
  void touchWhileCovered(engine::TouchPhase phase, engine::Vec2 framePixel);

  /// Simulated timings, in seconds.
  static constexpr double kInterstitialLoad = 3.0;
  static constexpr double kInterstitialShow = 2.0;
  static constexpr double kIconLoad = 2.0;
  static constexpr double kRewardLoad = 4.0;
  static constexpr double kRewardPlay = 3.0;
  static constexpr float kBannerHeight = 90;
  static constexpr double kGateHold = 3.0;

 private:
  std::string answerFor(std::string_view method) const;
  void act(std::string_view method, const std::vector<engine::HostArg>& args);
  void cover(Overlay::Kind kind, double seconds);
  void guard(Overlay::Kind page, double seconds);
  void openGuardedPage();
  Overlay gateButton() const;
  void log(std::string_view className, std::string_view method, std::string_view signature,
           const std::vector<engine::HostArg>& args, const engine::HostResult& result);

  AdsMode mode_;
  JsonLines& log_;
  engine::Size frame_;
  std::map<std::string, std::string, std::less<>> answers_;
  double now_ = 0;

  bool banner_ = false;
  bool rectangle_ = false;
  bool icon_ = false;
  float iconRect_[4] = {0, 0, 0, 0};
  double interstitialReadyAt_ = kInterstitialLoad;
  double rewardLoadsAt_ = kRewardLoad;  // < 0: loaded, or none coming
  bool rewardLoaded_ = false;

  // The covering overlay, if any: until when (< 0: until dismissed), what follows it.
  bool covered_ = false;
  Overlay::Kind coverKind_ = Overlay::Kind::Interstitial;
  double coverUntil_ = 0;
  bool coverPending_ = false;    // asked for; background goes out on the next tick
  bool uncoverPending_ = false;  // dismissed; foreground goes out on the next tick
  bool earnOnUncover_ = false;

  // The gate before an outside page: the page, and the press on the gate's button.
  Overlay::Kind guardedKind_ = Overlay::Kind::MoreGames;
  double guardedSeconds_ = -1;
  double holdSince_ = -1;    // < 0: the button is not held
  bool swallowUp_ = false;   // the press that opened the page is lifted on it, closing nothing
};

}  // namespace salon::host
