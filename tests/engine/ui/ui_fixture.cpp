/*
 * Gives each test a fresh engine with a running scene and an asset folder of its own, and clears
 * them away afterwards. Touches are queued in the engine and need a frame step to arrive, while
 * pixels come from a frame drawn on request.
 */
#include "ui_fixture.h"

#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/input_dispatcher.h"
#include "engine/render/png.h"
#include "engine/render/texture_cache.h"

namespace engine::testing {
namespace {

std::filesystem::path freshAssetFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Parameterised tests have slashes in their names, which would otherwise nest folders.
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  const auto dir =
      std::filesystem::temp_directory_path() / ("salon-ui-tests-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

UiTest::UiTest() : engine_(Engine::reset()), clock_(engine_), assets_(freshAssetFolder()) {
  files_.setAssetSearchPath({assets_.string()});
  engine_.services().files = &files_;
  // The cache is shared by tests that write their own pictures under the same names, such as
  // red.png.
  sharedTextureCache().dropAll();
  auto scene = std::make_unique<Scene>();
  scene_ = scene.get();
  engine_.scenes().runWithScene(std::move(scene));
}

UiTest::~UiTest() {
  sharedTextureCache().dropAll();
  // Runs while files_ is still alive, since the engine was given its address.
  Engine::reset();
  std::error_code ignored;
  std::filesystem::remove_all(assets_, ignored);
  std::filesystem::remove(assets_.parent_path(), ignored);  // the program's folder, once empty
}

void UiTest::writeAsset(const std::string& name, int width, int height, Pixel colour) const {
  Bitmap picture(width, height);
  picture.mutView().fill(colour);
  ASSERT_TRUE(savePng((assets_ / name).string(), picture.view()));
}

void UiTest::touch(TouchPhase phase, Vec2 p) {
  engine_.queueTouch(phase, 0, engine_.scenes().windowToFrame(p));
  frames(1);
}

void UiTest::down(Vec2 p) { touch(TouchPhase::Down, p); }
void UiTest::move(Vec2 p) { touch(TouchPhase::Move, p); }
void UiTest::up(Vec2 p) { touch(TouchPhase::Up, p); }

void UiTest::tap(Vec2 p) {
  down(p);
  up(p);
}

void UiTest::drag(Vec2 from, Vec2 to, int steps) {
  down(from);
  for (int i = 1; i <= steps; ++i) {
    // k reaches 1 on the last step, so that move lands on the end point: 10 steps from y 150 to
    // 250 go to 160, 170 and so on.
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * k);
  }
  up(to);
}

int* UiTest::addListenerBelow() {
  auto* l = engine_.input().addTouchListener(1);
  l->onBegan = [this](const Touch&) {
    ++below_;
    return true;
  };
  return &below_;
}

BitmapView UiTest::render() {
  renderer_.drawFrame(engine_.scenes());
  return renderer_.frame();
}

Pixel UiTest::pixelAt(int x, int y) {
  const BitmapView frame = render();
  // Rows count from the top but y from the bottom: at height 10, y 0 reads row 9.
  return frame.row(frame.height() - 1 - y)[x];
}

}  // namespace engine::testing
