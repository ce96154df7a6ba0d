#pragma once
// A fresh engine with an asset folder and a writable folder of the test's own,
// an empty texture cache, and helpers to write tiny pictures there.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/bitmap.h"
#include "engine/services/files.h"

namespace engine {
class Node;
}

namespace testing_support {

/// A width x height TopFirst picture of `background` with `root`'s tree painted on it
/// (the root's parent space is the picture's space, origin bottom-left).
engine::Bitmap paintOnto(const engine::Node& root, int width, int height,
                         engine::Pixel background = 0);

/// A picture built row by row from the top, one character per pixel: "r" red,
/// "g" green, "b" blue, "w" white, "k" black, anything else clear.
engine::Bitmap pictureOf(std::initializer_list<const char*> rows);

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
