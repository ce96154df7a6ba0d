/*
 * Builds small pictures from letters or node trees, and gives each test built on RenderTest a
 * newly reset engine with its own directories. The constructor points the engine's file service at
 * files_, whose asset path and writable directory sit under a directory named after the running
 * test. The shared texture cache is emptied before and after the test, so textures loaded from one
 * test's assets don't reach the next.
 */
#include "render_fixture.h"

#include <cstring>

#include "engine/render/painter.h"
#include "engine/render/png.h"
#include "engine/render/texture_cache.h"
#include "support.h"

namespace testing_support {

namespace {

std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name) {
    // Parameterised tests carry a slash in their names, which would otherwise split the directory
    // name into nested ones.
    if (c == '/') c = '-';
  }
  return name;
}

}  // namespace

engine::Bitmap paintOnto(const engine::Node& root, int width, int height, engine::Pixel background) {
  engine::Bitmap picture = solid(width, height, background);
  const engine::Target target{picture.mutView(), engine::RowOrder::TopFirst, nullptr};
  engine::Painter(target).paintTree(root);
  return picture;
}

engine::Bitmap pictureOf(std::initializer_list<const char*> rows) {
  const int height = static_cast<int>(rows.size());
  // The first row sets the width. Every later row needs at least that many characters, and extra
  // ones are ignored. No rows give a 0 x 0 picture.
  const int width = height ? static_cast<int>(std::strlen(*rows.begin())) : 0;
  engine::Bitmap picture(width, height);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < width; ++x) {
      engine::Pixel p = 0;
      switch (row[x]) {
        case 'r': p = kRed; break;
        case 'g': p = kGreen; break;
        case 'b': p = kBlue; break;
        case 'w': p = kWhite; break;
        case 'k': p = kBlack; break;
        default: break;
      }
      picture.mutView().at(x, y) = p;
    }
    ++y;
  }
  picture.detectOpaque();
  return picture;
}

std::unique_ptr<engine::Sprite> spriteShowing(engine::Bitmap picture, engine::Filter filter) {
  return engine::Sprite::createWithPicture(
      std::make_shared<engine::Picture>(engine::Picture{std::move(picture), filter}));
}

RenderTest::RenderTest() : engine_(engine::Engine::reset()) {
  const auto root = freshDirectory(testName());
  assets_ = root / "assets";
  writable_ = root / "writable";
  std::filesystem::create_directories(assets_);
  files_.setAssetSearchPath({assets_.string()});
  files_.setWritableDirectory(writable_.string());
  engine_.services().files = &files_;
  engine::sharedTextureCache().dropAll();
}

RenderTest::~RenderTest() {
  // A destructor's body runs before the members go, so files_ still exists while the engine
  // pointing at it is reset.
  engine::sharedTextureCache().dropAll();
  engine::Engine::reset();
}

// A failed save is recorded as a fatal failure but only leaves this helper; the calling test runs
// on.
void RenderTest::writeAsset(const std::string& name, const engine::Bitmap& picture) const {
  ASSERT_TRUE(engine::savePng((assets_ / name).string(), picture.view()));
}

}  // namespace testing_support
