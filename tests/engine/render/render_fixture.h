#pragma once
// A fresh engine with an asset folder and a writable folder of the test's own,
// an empty texture cache, and helpers to write tiny pictures there.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/bitmap.h"
#include "engine/render/filter.h"
#include "engine/render/sprite.h"
#include "engine/services/files.h"

namespace testing_support {

/// A width x height TopFirst picture of `background` with `root`'s tree painted on it
/// (the root's parent space is the picture's space, origin bottom-left).
engine::Bitmap paintOnto(const engine::Node& root, int width, int height,
                         engine::Pixel background = 0);

/// The opaque colours pictureOf() draws with.
inline constexpr engine::Pixel kRed = engine::packPixel(255, 0, 0, 255);
inline constexpr engine::Pixel kGreen = engine::packPixel(0, 255, 0, 255);
inline constexpr engine::Pixel kBlue = engine::packPixel(0, 0, 255, 255);
inline constexpr engine::Pixel kWhite = engine::packPixel(255, 255, 255, 255);
inline constexpr engine::Pixel kBlack = engine::packPixel(0, 0, 0, 255);

/// A picture built row by row from the top, one character per pixel: "r" red,
/// "g" green, "b" blue, "w" white, "k" black, anything else clear.
engine::Bitmap pictureOf(std::initializer_list<const char*> rows);

/// A sprite showing `picture` itself, with no file behind it.
std::unique_ptr<engine::Sprite> spriteShowing(engine::Bitmap picture,
                                              engine::Filter filter = engine::Filter::Nearest);

class RenderTest : public ::testing::Test {
 protected:
  RenderTest();
  ~RenderTest() override;

  /// Saves `picture` as the asset `name`.
  void writeAsset(const std::string& name, const engine::Bitmap& picture) const;

  engine::Engine& engine_;
  engine::Files files_;
  std::filesystem::path assets_;
  std::filesystem::path writable_;
};

}  // namespace testing_support
