// Which items show a lock: the rule every host applies when it fills its item
// panel, and the keys that remember an unlock.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shell/Globals.h"
#include "game/shell/WatchPopupHost.h"
#include "tests/game/harness/game_harness.h"

namespace {

using game_test::GameHarness;

// Pins down when showsLock answers yes: LockManage is true, the item number is 3 or more, and the
// integer stored under the category's key is not 1. LockManage is a global, which the tests set
// after the harness is built or relaunched. The later tests cover the keys themselves: their type,
// their separation, their life across launches, and a missing store.
TEST(UnlockRule, LockShownOnlyFromItemThreeWhileAVideoIsAvailableAndTheKeyIsNotOne) {
  struct Case {
    bool lockManage;
    // Empty means the key was never written, which is a different case from a stored 0.
    std::optional<int> stored;
    int item;
    bool locked;
  };
  const std::vector<Case> cases = {
      {false, std::nullopt, 3, false},
      {false, std::nullopt, 48, false},
      {false, 0, 5, false},
      {true, std::nullopt, 1, false},
      {true, std::nullopt, 2, false},
      {true, std::nullopt, 3, true},
      {true, std::nullopt, 10, true},
      {true, std::nullopt, 48, true},
      {true, 0, 3, true},
      {true, 2, 3, true},
      {true, -1, 4, true},
      {true, 1, 3, false},
      {true, 1, 48, false},
      {true, 1, 1, false},
  };
  for (const Case& c : cases) {
    GameHarness h;
    LockManage = c.lockManage;
    if (c.stored) h.store().setInt("Nail_Art_1", *c.stored);
    EXPECT_EQ(showsLock(c.item, nailArtUnlockKey(1)), c.locked)
        << "LockManage " << c.lockManage << ", stored " << (c.stored ? *c.stored : 99) << ", item "
        << c.item;
  }
}

TEST(UnlockRule, OnlyTheIntegerOneUnlocksAStoredFlagDoesNot) {
  GameHarness h;
  LockManage = true;
  // A stored true does not count as the integer 1, so item 3 stays locked until setInt writes the
  // same key.
  h.store().setBool("HandSpaStrip", true);
  EXPECT_TRUE(showsLock(3, kHandSpaStripKey));
  h.store().setInt("HandSpaStrip", 1);
  EXPECT_FALSE(showsLock(3, kHandSpaStripKey));
}

TEST(UnlockRule, EachCategoryAndToolHasItsOwnKey) {
  GameHarness h;
  LockManage = true;
  // One key from each family is set, with different numbers, so a mix-up of families or of numbers
  // would show in the table.
  h.store().setInt("Nail_Art_1", 1);
  h.store().setInt("Nail_finger_2", 1);
  struct Case {
    std::string key;
    bool unlocked;
  };
  for (const Case& c : {Case{nailArtUnlockKey(1), true}, Case{nailArtUnlockKey(2), false},
                        Case{nailArtUnlockKey(3), false}, Case{nailArtUnlockKey(5), false},
                        Case{nailFingerUnlockKey(1), false}, Case{nailFingerUnlockKey(2), true},
                        Case{nailFingerUnlockKey(5), false}, Case{kHandSpaStripKey, false}}) {
    EXPECT_EQ(isUnlocked(c.key), c.unlocked) << c.key;
    // Item 7 is past the two free items and LockManage is true, so the answer depends on the key
    // alone.
    EXPECT_EQ(showsLock(7, c.key), !c.unlocked) << c.key;
  }
}

TEST(UnlockRule, AStoredUnlockHoldsAcrossLaunches) {
  GameHarness h;
  h.store().setInt(nailFingerUnlockKey(4), 1);
  h.relaunch();
  LockManage = true;
  // Written through nailFingerUnlockKey but read by its literal text. Changing that text would
  // orphan the unlocks players have already stored.
  EXPECT_FALSE(showsLock(3, "Nail_finger_4"));
  EXPECT_TRUE(showsLock(3, "Nail_finger_3"));
}

TEST(UnlockRule, WithoutAStoreNothingIsUnlockedAndTheRuleStillHolds) {
  GameHarness h;
  h.engine().services().store = nullptr;
  LockManage = true;
  EXPECT_FALSE(isUnlocked(kHandSpaStripKey));
  EXPECT_TRUE(showsLock(3, kHandSpaStripKey));
  EXPECT_FALSE(showsLock(2, kHandSpaStripKey));
}

}  // namespace
