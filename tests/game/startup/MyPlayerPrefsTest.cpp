/*
 * Pins the exact memory thresholds at which device defaults change and the exact text of the
 * numbered preference keys.
 */
#include <gtest/gtest.h>

#include "game/startup/MyPlayerPrefs.h"

TEST(MyPlayerPrefs, DeviceDefaultsByMemory) {
  struct Case {
    int memoryMb;
    int quality;
    int shadow;
  };
  // Each threshold is hit from both sides: 2099 gives quality 1 and 2100 gives 2, while 63000
  // changes only the shadow default.
  for (const Case& c : {Case{1024, 1, 0}, Case{2099, 1, 0}, Case{2100, 2, 0}, Case{3000, 2, 0}, Case{4199, 2, 0},
                        Case{4200, 3, 0}, Case{8000, 3, 0}, Case{62999, 3, 0}, Case{63000, 3, 1}}) {
    EXPECT_EQ(MyPlayerPrefs::QualityDefault(c.memoryMb), c.quality) << c.memoryMb;
    EXPECT_EQ(MyPlayerPrefs::ShadowDefault(c.memoryMb), c.shadow) << c.memoryMb;
  }
}

TEST(MyPlayerPrefs, NumberedKeysHaveNoSeparatorOrPadding) {
  EXPECT_EQ(MyPlayerPrefs::Numbered("WeaponUnlock", 3), "WeaponUnlock3");
  EXPECT_EQ(MyPlayerPrefs::Numbered("WeaponUnlock", 12), "WeaponUnlock12");
}

TEST(MyPlayerPrefs, GarageKeysCarryPositiveIdsOnly) {
  // Zero and negative ids all collapse to the bare "GC".
  for (const auto& [id, key] : {std::pair{4, "GC4"}, {1, "GC1"}, {0, "GC"}, {-1, "GC"}, {-20, "GC"}})
    EXPECT_EQ(MyPlayerPrefs::GarageKey(id), key) << id;
}
