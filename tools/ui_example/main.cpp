// ui_example: a panel of buttons in a scroll view and a picture menu, played
// through a script of taps and drags on the virtual clock.
//
//   ui_example OUT_DIR [ASSET_DIR]
//
// Writes one numbered screenshot per scripted moment into OUT_DIR and prints
// what the widgets reported. The pictures are the game's generated assets
// (ASSET_DIR, by default the build tree's).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/label.h"
#include "engine/render/pixel.h"
#include "engine/render/sprite.h"
#include "engine/services/files.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_menu.h"
#include "engine/ui/scroll_view.h"

namespace {

using namespace engine;

// The switch has no default, so the compiler can warn when an enumerator is left out. A value
// outside the four cases falls through to the "?" below.
const char* eventName(TouchEventType e) {
  switch (e) {
    case TouchEventType::Began: return "began";
    case TouchEventType::Moved: return "moved";
    case TouchEventType::Ended: return "ended";
    case TouchEventType::Cancelled: return "cancelled";
  }
  return "?";
}

// A plain panel picture, so the example needs no panel asset.
std::unique_ptr<Sprite> panel(int width, int height, Pixel colour) {
  auto picture = std::make_shared<Picture>();
  picture->bitmap() = Bitmap(width, height);
  picture->bitmap().mutView().fill(colour);
  return Sprite::createWithPicture(std::move(picture));
}

// Owns the clock and the renderer and lends the renderer to the engine for its own lifetime. Call
// build() once before play(), because the script and shot() dereference pointers that build()
// fills in.
class Tour {
 public:
  Tour(Engine& engine, std::filesystem::path out) : engine_(engine), clock_(engine), out_(std::move(out)) {
    engine_.services().display = &renderer_;
  }
  // The destructor body runs before the members are destroyed, so the engine lets go of renderer_
  // while it still exists.
  ~Tour() { engine_.services().display = nullptr; }
  // A copy would carry its own renderer_ while the engine and the touch callbacks still pointed at
  // the first Tour.
  Tour(const Tour&) = delete;
  Tour& operator=(const Tour&) = delete;

  void build() {
    auto scene = std::make_unique<Scene>();
    Layer* layer = scene->addChild(std::make_unique<Layer>());
    layer->addChild(Sprite::create("DV_Bg.png"))->setPosition(512, 384);

    // The dress-up's icon panel: seven buttons in a 165 x 600 view.
    layer->addChild(panel(185, 640, premultiply(255, 240, 246, 208)))->setPosition(107, 385);
    view_ = layer->addChild(ScrollView::create({165, 600}));
    view_->setPosition(25, 85);
    view_->setBounceEnabled(true);
    view_->setScrollBarEnabled(false);
    float h = 0;
    for (int n = 1; n <= 7; ++n) {
      Button* icon = view_->addChild(Button::create("DV_Main_Icon_" + std::to_string(n) + ".png"));
      // The first icon's height becomes the row pitch for all seven, so the pictures are expected
      // to share one height.
      if (n == 1) h = icon->contentSize().height;
      // Rows step downwards as n grows: icon 1 sits at y 1100, icon 3 at 1100 - 2h.
      icon->setPosition(80, 1100 - static_cast<float>(n - 1) * h);
      icon->setTag(n);
      icon->addTouchEventListener([this](Button* b, TouchEventType e) { onIcon(b, e); });
      // Icons 6 and 7 get a lock picture on top but keep the same listener as the others.
      if (n >= 6) icon->addChild(Sprite::create("BA_watch_lock_smfp.png"))->setPosition(120, 40);
    }
    // Set after the loop because h is known only once the first icon has loaded.
    view_->setInnerContainerSize({165, 7 * h});

    // The control panel's picture menus.
    addMenu(*layer, "NA_btn_menu.png", {964, 662}, "menu");
    addMenu(*layer, "NA_btn_MoreGame.png", {839, 662}, "more games");
    addMenu(*layer, "NA_btn_Next.png", {964, 518}, "next");

    status_ = layer->addChild(Label::create("Tap an icon", "arial.ttf", 28, Color3(80, 30, 90)));
    status_->setPosition(600, 60);
    engine_.scenes().runWithScene(std::move(scene));
    clock_.advanceFrames(1);
  }

  void play() {
    shot("01_top_shown_first");
    // The x matches the layout: the view stands at 25 and the icons at 80 inside it, giving 105.
    down({105, 433});  // the centre of icon 2
    shot("02_icon_pressed_and_zoomed");
    up({105, 433});
    shot("03_icon_tapped");

    down({105, 300});
    // Twelve steps of 25 carry the finger from y 300 to 600, one frame each, and the release below
    // happens at that last point.
    for (int i = 1; i <= 12; ++i) move({105, 300 + 25.0f * static_cast<float>(i)});
    shot("04_dragging_cancels_the_press");
    up({105, 600});
    wait(1.5);
    shot("05_after_the_fling");

    down({105, 400});
    for (int i = 1; i <= 10; ++i) move({105, 400 + 30.0f * static_cast<float>(i)});
    shot("06_pulled_past_the_end");
    up({105, 700});
    wait(1.0);
    shot("07_bounced_back");

    view_->scrollToTop(1.0f);
    // The first wait stops 0.3 s into the one-second scroll to catch it midway; the second brings
    // the total to 1.1 s, just past its end.
    wait(0.3);
    shot("08_scrolling_to_top");
    wait(0.8);
    shot("09_back_at_top");

    down({964, 518});
    shot("10_menu_item_pressed");
    up({964, 518});
    down({839, 662});
    up({700, 662});  // released elsewhere: nothing fires
    shot("11_menu_item_tapped");

    view_->setEnabled(false);
    status_->setText("Panel disabled: no scrolling, no taps");
    down({105, 300});
    for (int i = 1; i <= 8; ++i) move({105, 300 + 30.0f * static_cast<float>(i)});
    up({105, 540});
    shot("12_disabled_panel_ignores_drags");
  }

 private:
  void addMenu(Layer& layer, const std::string& picture, Vec2 at, std::string what) {
    // The callback outlives this call, so it keeps its own copy of the text. It reads status_
    // through this when it fires, which is why build() can add the menus before the label exists.
    auto item = PictureMenuItem::create(picture, picture, [this, what](PictureMenuItem*) {
      std::printf("menu item fired: %s\n", what.c_str());
      status_->setText("Menu: " + what);
    });
    layer.addChild(PictureMenu::createWithItem(std::move(item)))->setPosition(at);
  }

  // Prints every event, but only Ended goes on to flip the tint between white and pink and update
  // the label.
  void onIcon(Button* icon, TouchEventType e) {
    std::printf("icon %d: %s\n", icon->tag(), eventName(e));
    if (e != TouchEventType::Ended) return;
    icon->setTint(icon->tint() == Color3::white() ? Color3(255, 170, 210) : Color3::white());
    status_->setText("Tapped icon " + std::to_string(icon->tag()));
  }

  // Converts the point from window to frame coordinates, queues it and runs one frame, so
  // successive touches are spread over time instead of landing together.
  void touch(TouchPhase phase, Vec2 p) {
    engine_.queueTouch(phase, 0, engine_.scenes().windowToFrame(p));
    clock_.advanceFrames(1);
  }
  void down(Vec2 p) { touch(TouchPhase::Down, p); }
  void move(Vec2 p) { touch(TouchPhase::Move, p); }
  void up(Vec2 p) { touch(TouchPhase::Up, p); }
  void wait(double seconds) { clock_.advanceSeconds(seconds); }

  void shot(const std::string& name) {
    const std::string path = (out_ / (name + ".png")).string();
    if (renderer_.saveScreenshot(path)) {
      std::printf("%s  (panel offset %.1f)\n", path.c_str(), view_->innerContainerPosition().y);
    }
  }

  Engine& engine_;
  VirtualClock clock_;
  FrameRenderer renderer_;
  std::filesystem::path out_;
  // Not owned: the scene tree holds both widgets, and these stay null until build() sets them.
  ScrollView* view_ = nullptr;
  Label* status_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR [ASSET_DIR]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  // The error_code overload reports failure without throwing, and a directory that already exists
  // is not an error.
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  // Declared outside the Tour block because the engine keeps a pointer to it until the last reset.
  Files files;
  files.setAssetSearchPath({argc == 3 ? argv[2] : SALON_ASSET_DIR});
  Engine& engine = Engine::reset();
  engine.services().files = &files;
  {
    // The inner scope ends the Tour before the final reset, since its destructor still writes to
    // this engine's services.
    Tour tour(engine, out);
    tour.build();
    tour.play();
  }
  Engine::reset();
  return 0;
}
