/*
 * Checks how weapon numbers are read from TOML text. A file that fails to parse, or has a value of
 * the wrong type, gives way to the built-in numbers, while a number that is merely out of range is
 * replaced alone. The damaged texts are written to a temporary folder and go through the same load
 * as the shipped file, with a LogCapture opened just before to collect the errors.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ContentFolder.h"
#include "game/weapons/WeaponNumbers.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace {

TEST(WeaponNumbers, ShippedFileReadsAndBadFilesFallBackWithTheirLine) {
  const WeaponNumbers shipped = WeaponNumbers::load(gx::contentFile("data/weapons.toml"));
  EXPECT_EQ(shipped.of(WeaponType::Rifle).magSize, 30);
  EXPECT_EQ(shipped.of(WeaponType::launcher).magSize, 1);

  struct Case {
    const char* text;
    // Part of the expected error: the line of the fault where one can be named, as in ":4:" for
    // the unclosed "[rifle", else the wording.
    const char* where;
  };
  const Case cases[] = {
      {"[pistol]\nmagSize = 3\n\n[rifle\n", ":4:"},
      {"[pistol]\nmagSize = 3\nrange = \"far\"\n", ":3:"},
      {"[pistol]\nmagSize = 3\n\n[\n", "not valid TOML"},
  };
  for (const Case& c : cases) {
    gx::test::TempFolder dir;
    const auto file = dir.path() / "weapons.toml";
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // opens it.
    std::ofstream(file) << c.text;
    gx::test::LogCapture log;
    const WeaponNumbers n = WeaponNumbers::load(file);
    // The magSize = 3 comes before the fault and is valid by itself, yet it must be dropped too:
    // such a file is refused whole.
    EXPECT_EQ(n.of(WeaponType::Pistol).magSize, WeaponNumbers::builtIn().of(WeaponType::Pistol).magSize) << c.text;
    EXPECT_EQ(log.count("error", c.where), 1) << gx::test::LogCapture::all();
  }
}

// The copy built into the game is the fallback for a damaged file, so it must be the
// shipped file itself, whole: every number of every kind read, none left blank.
TEST(WeaponNumbers, TheBuiltInNumbersAreTheShippedFileWhole) {
  gx::test::LogCapture log;
  const WeaponNumbers built = WeaponNumbers::builtIn();
  EXPECT_EQ(log.count("error"), 0) << gx::test::LogCapture::all();
  const WeaponNumbers shipped = WeaponNumbers::load(gx::contentFile("data/weapons.toml"));
  // The cast relies on the kinds being numbered from 0 to kKinds - 1, and the first check confirms
  // that each entry sits at its own number.
  for (int i = 0; i < WeaponNumbers::kKinds; ++i) {
    const auto type = static_cast<WeaponType>(i);
    EXPECT_EQ(built.of(type).type, type);
    EXPECT_TRUE(built.of(type) == shipped.of(type)) << built.of(type).key;
    EXPECT_GT(built.of(type).timeGap, 0.f) << built.of(type).key;
  }
  EXPECT_EQ(built.of(WeaponType::Hand).ammo, 1000000);
  EXPECT_EQ(built.of(WeaponType::Grenade).throwPow, 12);
}

TEST(WeaponNumbers, AnOutOfRangeNumberKeepsItsBuiltInValueAndTheRestCounts) {
  // Each once took effect: a NaN view, a reserve that grew, overflow, instant grenades.
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {{"[pistol]\nrange = 90\nrecoil = nan\n", "'recoil'"},
                        {"[pistol]\nrange = 90\nmagSize = 0\n", "'magSize'"},
                        {"[pistol]\nrange = 90\nmagSize = -2147483648\n", "'magSize'"},
                        {"[pistol]\nrange = 90\nexplosionDelay = nan\n", "'explosionDelay'"},
                        {"[pistol]\nrange = 90\nammo = -1\n", "'ammo'"}};
  const WeaponNumbers::Entry builtIn = WeaponNumbers::builtIn().of(WeaponType::Pistol);
  for (const Case& c : cases) {
    gx::test::TempFolder dir;
    const auto file = dir.path() / "weapons.toml";
    std::ofstream(file) << c.text;
    gx::test::LogCapture log;
    const WeaponNumbers::Entry e = WeaponNumbers::load(file).of(WeaponType::Pistol);
    // The bad number is on the third line of each text, hence ":3:" in every case.
    EXPECT_EQ(log.count("error", ":3:", c.key, "out of range"), 1) << gx::test::LogCapture::all();
    // The good number beside the bad one still counts.
    EXPECT_EQ(e.range, 90) << c.text;
    EXPECT_EQ(e.recoil, builtIn.recoil) << c.text;
    EXPECT_EQ(e.magSize, builtIn.magSize) << c.text;
    EXPECT_EQ(e.explosionDelay, builtIn.explosionDelay) << c.text;
    EXPECT_EQ(e.ammo, builtIn.ammo) << c.text;
  }
}

}  // namespace
