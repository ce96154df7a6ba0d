#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "support.h"

namespace {

using namespace engine;
using testing_support::paintOnto;
using testing_support::pictureOf;
using testing_support::picturesMatch;
using PainterTest = testing_support::RenderTest;

// A node that records its draws (name and the target point of its origin).
struct Recorder : Node {
  explicit Recorder(std::vector<std::string>* log, std::string label, Size size = {2, 2})
      : log_(log), label_(std::move(label)) {
    setContentSize(size);
  }
  void draw(Painter& painter) const override {
    const Vec2 origin = painter.transform().apply({0, 0});
    log_->push_back(label_ + "@" + std::to_string(static_cast<int>(origin.x)) + "," +
                    std::to_string(static_cast<int>(origin.y)) + ":" +
                    std::to_string(painter.opacity()));
  }
  std::vector<std::string>* log_;
  std::string label_;
};


TEST_F(PainterTest, DrawsInDrawingOrderWithEachNodesTransformAndOpacity) {
  std::vector<std::string> log;
  auto root = std::make_unique<Recorder>(&log, "root");
  root->setPosition(1, 1);
  auto* above = root->addChild(std::make_unique<Recorder>(&log, "above"), 1);
  above->setPosition(2, 3);
  above->setOpacity(100);
  root->addChild(std::make_unique<Recorder>(&log, "below"), -1);
  (void)paintOnto(*root, 10, 10);
  const std::vector<std::string> expected = {"below@1,1:255", "root@1,1:255", "above@3,4:100"};
  EXPECT_EQ(log, expected);
}

TEST_F(PainterTest, SkipsWhatCannotShow) {
  std::vector<std::string> log;
  auto root = std::make_unique<Node>();
  auto* hidden = root->addChild(std::make_unique<Recorder>(&log, "hidden"));
  hidden->setVisible(false);
  hidden->addChild(std::make_unique<Recorder>(&log, "under-hidden"));
  auto* clear = root->addChild(std::make_unique<Recorder>(&log, "clear"));
  clear->setOpacity(0);
  clear->addChild(std::make_unique<Recorder>(&log, "under-clear"));  // opacity does not cascade
  root->addChild(std::make_unique<Recorder>(&log, "outside"))->setPosition(10.5f, 0);
  root->addChild(std::make_unique<Recorder>(&log, "below"))->setPosition(0, -2.5f);
  root->addChild(std::make_unique<Recorder>(&log, "edge"))->setPosition(9, 9);
  (void)paintOnto(*root, 10, 10);
  const std::vector<std::string> expected = {"under-clear@0,0:255", "edge@9,9:255"};
  EXPECT_EQ(log, expected);
}

TEST_F(PainterTest, CascadingOpacityMultipliesIntoChildren) {
  std::vector<std::string> log;
  auto root = std::make_unique<Recorder>(&log, "root");
  root->setOpacity(128);
  root->setCascadeOpacity(true);
  root->addChild(std::make_unique<Recorder>(&log, "child"))->setOpacity(128);
  (void)paintOnto(*root, 4, 4);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "child@0,0:64");
}

TEST_F(PainterTest, BlitsAreClippedToTheTarget) {
  // A sprite hanging over every edge still draws its visible part, and nothing wraps.
  auto sprite = Sprite::createWithPicture(std::make_shared<Picture>(
      Picture{pictureOf({"rgbw", "rgbw", "rgbw", "rgbw"}), Filter::Nearest}));
  sprite->setPosition(1, 1);  // centre; covers x -1..3, y -1..3
  EXPECT_TRUE(picturesMatch(paintOnto(*sprite, 2, 2), pictureOf({"gb", "gb"}), 0, "painter-clip"));
}

}  // namespace
