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
    const char* where;
  };
  const Case cases[] = {
      {"[pistol]\nmagSize = 3\n\n[rifle\n", ":4:"},
      {"[pistol]\nmagSize = 3\nrange = \"far\"\n", ":3:"},
  };
  for (const Case& c : cases) {
    gx::test::TempFolder dir;
    const auto file = dir.path() / "weapons.toml";
    std::ofstream(file) << c.text;
    gx::test::LogCapture log;
    const WeaponNumbers n = WeaponNumbers::load(file);
    EXPECT_EQ(n.of(WeaponType::Pistol).magSize, WeaponNumbers::builtIn().of(WeaponType::Pistol).magSize) << c.text;
    EXPECT_EQ(log.count("error", c.where), 1) << gx::test::LogCapture::all();
  }
}

}  // namespace
