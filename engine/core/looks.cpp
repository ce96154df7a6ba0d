// Tweens of how a node looks: opacity, tint, visibility, fill and picture.
#include <algorithm>
#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/content_traits.h"
#include "engine/core/node.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Rounds to the nearest whole number, halves away from zero: mix(0, 255, 0.5) is 127.5 and gives
// 128. A t outside 0 to 1 runs past the ends.
int mix(int a, int b, float t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

class FadeTween final : public Tween {
 public:
  FadeTween(float seconds, int to) : Tween(seconds), to_(std::clamp(to, 0, 255)) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<FadeTween>(static_cast<float>(duration()), to_));
  }
  void update(float t) override { node_->setOpacity(mix(from_, to_, t)); }

 private:
  // The start opacity is read here and not in the constructor, so the fade begins from what the
  // node shows at that moment. It must run before update(), which uses node_ unchecked.
  void capture(Node& n) override {
    node_ = &n;
    from_ = n.opacity();
  }
  int to_, from_ = 255;
  Node* node_ = nullptr;
};

class TintTween final : public Tween {
 public:
  TintTween(float seconds, Color3 to) : Tween(seconds), to_(to) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<TintTween>(static_cast<float>(duration()), to_));
  }
  void update(float t) override {
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
      // Clamped before narrowing, as a t above 1 can leave the byte range: from 200 to 255 at t =
      // 1.2 gives 266, which would wrap to 10.
      return static_cast<std::uint8_t>(std::clamp(mix(a, b, t), 0, 255));
    };
    node_->setTint({channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
  }

 private:
  void capture(Node& n) override {
    node_ = &n;
    from_ = n.tint();
  }
  Color3 to_, from_;
  Node* node_ = nullptr;
};

class BlinkTween final : public Tween {
 public:
  BlinkTween(float seconds, int times) : Tween(seconds), times_(std::max(times, 0)) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(std::make_unique<BlinkTween>(static_cast<float>(duration()), times_));
  }
  void update(float t) override {
    // The end puts back the visibility found at the start, so a hidden node ends hidden. Zero
    // blinks take the same way out, which also avoids the division by zero below.
    if (t >= 1 || times_ == 0) {
      node_->setVisible(wasVisible_);
      return;
    }
    const float slice = 1.0f / static_cast<float>(times_);
    // A slice is hidden in its first half and shown in its second. With two blinks a slice is 0.5
    // long: t = 0.1 hides, 0.3 shows, and 0.6 hides again.
    node_->setVisible(std::fmod(t, slice) > slice / 2);
  }

 private:
  void capture(Node& n) override {
    node_ = &n;
    wasVisible_ = n.isVisible();
  }
  int times_;
  bool wasVisible_ = true;
  Node* node_ = nullptr;
};

class ProgressTween final : public Tween {
 public:
  // Without a start value the fill starts from wherever the holder is.
  ProgressTween(float seconds, float from, float to, bool fromCurrent)
      : Tween(seconds), from_(from), to_(to), fromCurrent_(fromCurrent) {}
  std::unique_ptr<Action> clone() const override {
    return tagged(
        std::make_unique<ProgressTween>(static_cast<float>(duration()), from_, to_, fromCurrent_));
  }
  void update(float t) override {
    if (holder_ != nullptr) holder_->setPercentage(start_ + (to_ - start_) * t);
  }

 private:
  void capture(Node& n) override {
    // A node that holds no percentage gives null here; update() then does nothing, and the action
    // still runs for its full duration.
    holder_ = dynamic_cast<PercentageHolder*>(&n);
    if (holder_ == nullptr) {
      logf("progress action on a node without a fill; ignored");
      return;
    }
    // Kept apart from from_, so that a clone receives the original arguments and finds its own
    // start.
    start_ = fromCurrent_ ? holder_->percentage() : from_;
  }
  float from_, to_;
  bool fromCurrent_;
  float start_ = 0;
  PercentageHolder* holder_ = nullptr;
};

class FlipBookTween final : public Tween {
 public:
  FlipBookTween(std::vector<std::string> files, float secondsEach)
      : Tween(static_cast<double>(secondsEach) * static_cast<double>(files.size())),
        files_(std::move(files)),
        secondsEach_(secondsEach) {}
  std::unique_ptr<Action> clone() const override {
    // Passes the time for one picture and not duration(), since the constructor multiplies by the
    // number of files again.
    return tagged(std::make_unique<FlipBookTween>(files_, secondsEach_));
  }
  void update(float t) override {
    if (holder_ == nullptr || files_.empty()) return;
    const auto count = static_cast<long>(files_.size());
    // A hair of slack so that float progress exactly at a picture's start shows that picture.
    const float slot = t * static_cast<float>(count) + 1e-4f;
    // At t = 1 with four pictures the slot is just over 4, one past the last index, so it is held
    // at 3.
    const long index = std::clamp(static_cast<long>(slot), 0L, count - 1);
    // Several frames usually fall on one picture; it is set only when the index changes.
    if (index == shown_) return;
    shown_ = index;
    holder_->setPictureFile(files_[static_cast<std::size_t>(index)]);
  }

 private:
  void capture(Node& n) override {
    // No index matches -1, so the first update after a start sets its picture even if the previous
    // run ended on the same one.
    shown_ = -1;
    holder_ = dynamic_cast<PictureHolder*>(&n);
    if (holder_ == nullptr) logf("frame animation on a node without a picture; ignored");
  }
  std::vector<std::string> files_;
  float secondsEach_;
  long shown_ = -1;
  PictureHolder* holder_ = nullptr;
};

}  // namespace

std::unique_ptr<Tween> fadeTo(float seconds, int opacity) {
  return std::make_unique<FadeTween>(seconds, opacity);
}

std::unique_ptr<Tween> fadeIn(float seconds) { return fadeTo(seconds, 255); }

std::unique_ptr<Tween> fadeOut(float seconds) { return fadeTo(seconds, 0); }

std::unique_ptr<Tween> tintTo(float seconds, Color3 color) {
  return std::make_unique<TintTween>(seconds, color);
}

std::unique_ptr<Tween> blink(float seconds, int times) {
  return std::make_unique<BlinkTween>(seconds, times);
}

std::unique_ptr<Tween> progressTo(float seconds, float percent) {
  // The 0 is only a filler: with the flag true, capture() starts from the holder's present
  // percentage.
  return std::make_unique<ProgressTween>(seconds, 0.0f, percent, true);
}

std::unique_ptr<Tween> progressFromTo(float seconds, float from, float to) {
  return std::make_unique<ProgressTween>(seconds, from, to, false);
}

std::unique_ptr<Tween> flipBook(std::vector<std::string> files, float secondsEach) {
  return std::make_unique<FlipBookTween>(std::move(files), secondsEach);
}

}  // namespace engine
