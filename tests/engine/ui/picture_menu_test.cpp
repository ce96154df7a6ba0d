/*
 * Drives a menu of picture items with simulated finger touches and checks which item fires, which
 * picture is drawn and whether a touch passes to a listener below. The fixture puts one item in a
 * menu, and its callback appends the sender to a list. Each touch gets a frame of its own, so
 * tests can check selection and pixels between steps.
 */
#include "engine/ui/picture_menu.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

class PictureMenuTest : public UiTest {
 protected:
  PictureMenuTest() {
    writeAsset("red.png", 40, 20, kRed);
    writeAsset("green.png", 40, 20, kGreen);
    // A holder at (964, 662) with its item at the holder's origin, as the control panel has.
    auto item = PictureMenuItem::create("red.png", "green.png", [this](PictureMenuItem* sender) {
      fired_.push_back(sender);
    });
    menu_ = scene_->addChild(PictureMenu::createWithItem(std::move(item)));
    menu_->setPosition(964, 662);
    // The item was moved into the menu above, so its pointer is fetched back from the children,
    // where it is the only one so far.
    item_ = dynamic_cast<PictureMenuItem*>(menu_->children().front().get());
  }

  PictureMenu* menu_ = nullptr;
  PictureMenuItem* item_ = nullptr;
  std::vector<PictureMenuItem*> fired_;
};

TEST_F(PictureMenuTest, AnItemFiresWhenATouchThatBeganOnItEndsOnIt) {
  // The 40 x 20 picture centred on (964, 662) covers x 944 to 984 and y 652 to 672, so edge is one
  // unit inside its top right corner and off is 44 units left of it.
  const Vec2 on{964, 662}, edge{983, 671}, off{900, 662};
  struct Case {
    const char* name;
    std::vector<std::pair<TouchPhase, Vec2>> steps;
    bool fires;
  };
  const std::vector<Case> cases = {
      {"tap", {{TouchPhase::Down, on}, {TouchPhase::Up, on}}, true},
      {"tap at the edge", {{TouchPhase::Down, edge}, {TouchPhase::Up, edge}}, true},
      {"tap beside", {{TouchPhase::Down, off}, {TouchPhase::Up, off}}, false},
      {"released elsewhere", {{TouchPhase::Down, on}, {TouchPhase::Up, off}}, false},
      {"slid off and back", {{TouchPhase::Down, on}, {TouchPhase::Move, off}, {TouchPhase::Up, on}}, true},
      {"began elsewhere", {{TouchPhase::Down, off}, {TouchPhase::Move, on}, {TouchPhase::Up, on}}, false},
      {"host cancels", {{TouchPhase::Down, on}, {TouchPhase::Cancel, on}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fired_.clear();
    for (const auto& [phase, at] : c.steps) touch(phase, at);
    EXPECT_EQ(fired_, c.fires ? std::vector<PictureMenuItem*>{item_} : std::vector<PictureMenuItem*>{});
    EXPECT_EQ(menu_->selectedItem(), nullptr);
  }
}

TEST_F(PictureMenuTest, TheFingerOnAnItemShowsItsPressedPicture) {
  EXPECT_EQ(pixelAt(964, 662), kRed);
  down({964, 662});
  EXPECT_TRUE(item_->isSelected());
  EXPECT_EQ(menu_->selectedItem(), item_);
  EXPECT_EQ(pixelAt(964, 662), kGreen);
  move({700, 662});
  EXPECT_FALSE(item_->isSelected());
  EXPECT_EQ(pixelAt(964, 662), kRed);
  // Coming back selects the item again without a new press. The point need not be the first one:
  // this is 6 right of the centre and 2 below it.
  move({970, 660});
  EXPECT_EQ(pixelAt(964, 662), kGreen);
  up({970, 660});
  EXPECT_EQ(pixelAt(964, 662), kRed);
  EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(PictureMenuTest, HiddenOrDisabledItemsAndMenusLetTheTapThrough) {
  int* below = addListenerBelow();
  struct Case {
    const char* name;
    void (*change)(PictureMenu&, PictureMenuItem&);
    bool fires;
  };
  const Case cases[] = {
      {"shown", [](PictureMenu&, PictureMenuItem&) {}, true},
      {"item hidden", [](PictureMenu&, PictureMenuItem& i) { i.setVisible(false); }, false},
      {"menu hidden", [](PictureMenu& m, PictureMenuItem&) { m.setVisible(false); }, false},
      {"item disabled", [](PictureMenu&, PictureMenuItem& i) { i.setEnabled(false); }, false},
      {"menu disabled", [](PictureMenu& m, PictureMenuItem&) { m.setEnabled(false); }, false},
      {"menu moved away", [](PictureMenu& m, PictureMenuItem&) { m.setPosition(100000000, 100000000); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one menu, so each property a case may change is put back first; an item left
    // hidden would let the later cases pass for the wrong reason.
    menu_->setVisible(true);
    menu_->setEnabled(true);
    menu_->setPosition(964, 662);
    item_->setVisible(true);
    item_->setEnabled(true);
    c.change(*menu_, *item_);
    fired_.clear();
    *below = 0;
    tap({964, 662});
    EXPECT_EQ(fired_.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(*below, c.fires ? 0 : 1);  // a claimed tap is swallowed, an ignored one passes
  }
}

TEST_F(PictureMenuTest, ItemsSitRelativeToTheMenuAndTheTopMostOneAnswers) {
  std::vector<int> fired;
  auto add = [&](const char* picture, Vec2 at, int tag) {
    PictureMenuItem* item = menu_->addChild(
        PictureMenuItem::create(picture, "", [&fired](PictureMenuItem* s) { fired.push_back(s->tag()); }));
    item->setPosition(at);
    item->setTag(tag);
    return item;
  };
  add("red.png", {-100, 0}, 1);   // window (864, 662)
  add("green.png", {-90, 5}, 2);  // overlaps it, added later: on top
  // The first picture covers x 844 to 884 and y 652 to 672, the second x 854 to 894 and y 657 to
  // 677. So x 850 misses the second, while (880, 662) lies in both.
  tap({850, 662});                // only the first one
  tap({880, 662});                // both: the top-most answers
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
  EXPECT_EQ(menu_->itemAt({880, 662})->tag(), 2);
  EXPECT_EQ(menu_->itemAt({600, 662}), nullptr);
}

TEST_F(PictureMenuTest, AnItemRemovedDuringATouchIsForgotten) {
  down({964, 662});
  item_->removeFromParent();
  frames(1);  // the item is destroyed at the end of this frame
  EXPECT_EQ(menu_->selectedItem(), nullptr);
  // The finger lifts after its item is gone, so the menu must not call back through the old
  // pointer. The test leaves item_ alone from here too.
  up({964, 662});
  EXPECT_TRUE(fired_.empty());
}

TEST_F(PictureMenuTest, ACallBackMayHideItsOwnItem) {
  item_->setCallback([this](PictureMenuItem* sender) {
    fired_.push_back(sender);
    sender->setVisible(false);
  });
  tap({964, 662});
  // The first tap hid the item, so this one must not fire. Hiding keeps the item in the menu, so
  // item_ can still be read below.
  tap({964, 662});
  EXPECT_EQ(fired_.size(), 1u);
  EXPECT_EQ(item_->normalFile(), "red.png");
  EXPECT_EQ(item_->contentSize(), Size(40, 20));
}

}  // namespace
}  // namespace engine::testing
