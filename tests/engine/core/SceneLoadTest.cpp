/*
 * Checks how a runtime swaps scenes, when changed preferences reach disk, and in which order
 * content folders are searched. The scene tests define numbered scenes as lists of build steps,
 * start a load and then drive frames by hand to see what the running world holds. The preference
 * test reads the file back through separate Prefs objects, so it sees what was written and not
 * what the runtime holds in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/ContentFolder.h"

#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"
#include "tests/support/SceneTestContext.h"

TEST(SceneLoad, BackgroundLoadBuildsAPiecePerFrameWhileTheOldSceneRuns) {
  gx::test::SceneTestContext ctx;
  int pieces = 0;
  ctx.rt().scenes().define(1, "old", [](gx::SceneBuild& b) { b.step([](gx::World& w) { w.create("old"); }); });
  ctx.rt().scenes().define(2, "new", [&](gx::SceneBuild& b) {
    // The index is captured by value because the steps run in later frames, when this loop is
    // over; the counter is shared by reference with the test.
    for (int i = 0; i < 4; ++i) b.step([&, i](gx::World& w) { w.create("piece" + std::to_string(i)), ++pieces; });
  });
  ctx.rt().scenes().loadNow(1);
  ctx.frames(1);
  auto load = ctx.rt().scenes().loadInBackground(2);
  std::vector<float> progress;
  while (!load->done()) {
    ctx.frames(1);
    progress.push_back(load->progress());
    // piece0 is built in the first frame but must stay unfindable until the fourth, when the load
    // is done and the scenes swap.
    EXPECT_EQ(ctx.world().find("piece0") != nullptr, load->done()) << "pieces stay out of the running scene";
    // Bounds the loop, so a load that never finishes fails the test instead of hanging it.
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_EQ(ctx.world().find("old"), nullptr);
  EXPECT_EQ(ctx.rt().scenes().current(), 2);
  EXPECT_EQ(pieces, 4);
}

TEST(SceneLoad, AnUnknownSceneIsRefusedAndTheCurrentOneStays) {
  gx::test::SceneTestContext ctx;
  ctx.rt().scenes().define(1, "one", [](gx::SceneBuild& b) { b.step([](gx::World& w) { w.create("here"); }); });
  ctx.rt().scenes().loadNow(1);
  ctx.frames(1);
  // Even a refused load returns an object that can be asked; it just never becomes done.
  auto load = ctx.rt().scenes().loadNow(9);
  ctx.frames(2);
  EXPECT_FALSE(load->done());
  EXPECT_EQ(ctx.rt().scenes().current(), 1);
  EXPECT_NE(ctx.world().find("here"), nullptr);
  EXPECT_EQ(ctx.log().count("error", "no scene 9"), 1);
  EXPECT_FALSE(ctx.console("scene 9").ok);
}

TEST(RuntimePrefs, ChangesReachTheFileWithinASecondAndAtExit) {
  gx::test::TempFolder folder;
  std::filesystem::path file;
  {
    gx::Runtime rt(gx::test::testConfig(folder.path()));
    file = rt.prefs().file();
    rt.prefs().setInt("QT", 2);
    rt.frame(1.f / 60.f);
    gx::Prefs early(file);
    EXPECT_EQ(early.getInt("QT", -1), 2) << "the first change is written at the end of its frame";
    for (int i = 0; i < 30; ++i) {
      rt.prefs().setFloat("SNS", 10.f + static_cast<float>(i));
      rt.frame(1.f / 60.f);
    }
    // The loop ends on 10 + 29 = 39 after only half a second of frames, so that last value must
    // not be on disk yet.
    EXPECT_NE(gx::Prefs(file).getFloat("SNS", -1.f), 39.f) << "a burst of changes is not written every frame";
    // 40 more frames bring the time since the first write to about 1.2 seconds, past the
    // one-second limit.
    for (int i = 0; i < 40; ++i) rt.frame(1.f / 60.f);
    EXPECT_EQ(gx::Prefs(file).getFloat("SNS", -1.f), 39.f);
    // No frame follows, so this value can only be written while the runtime is destroyed at the
    // closing brace.
    rt.prefs().setString("VersionNum", "Oppo");
  }
  EXPECT_EQ(gx::Prefs(file).getString("VersionNum"), "Oppo") << "what is left is written at exit";
}

TEST(ContentFolder, EachFileIsLookedForInTurnAndAMissingOneIsOneErrorNamingThePlaces) {
  gx::test::LogCapture log;
  gx::test::TempFolder mine, given;
  // A folder with only a changed city: the sounds still come from the game's own content.
  std::filesystem::create_directories(mine / "data");
  std::ofstream(mine / "data" / "city.toml") << "[grid]\n";
  std::filesystem::create_directories(given / "data");
  std::ofstream(given / "data" / "weapons.toml") << "\n";
  ::setenv("GRAVLOX_CONTENT", mine.path().c_str(), 1);
  gx::setContentFolderOverride(given.path());
  EXPECT_EQ(gx::contentFile("data/city.toml"), mine / "data" / "city.toml");
  EXPECT_EQ(gx::contentFile("data/weapons.toml"), given / "data" / "weapons.toml") << "--content-dir comes first";
  // Neither temp folder holds any sounds, so the search has to fall through to the source tree.
  const std::filesystem::path sound = gx::contentFile("sounds/pistol.wav");
  EXPECT_TRUE(std::filesystem::exists(sound)) << sound;
  EXPECT_EQ(log.count("error"), 0) << gx::test::LogCapture::all();

  // Asked for twice on purpose: the single error expected below shows that a repeated miss is not
  // logged again.
  gx::contentFile("sounds/none.wav");
  gx::contentFile("sounds/none.wav");
  EXPECT_EQ(log.count("error", "content file sounds/none.wav not found; looked in ", given.path().string(),
                      "(--content-dir)", mine.path().string(), "(GRAVLOX_CONTENT)", "(source tree)"),
            1)
      << gx::test::LogCapture::all();
  // The override and the environment variable belong to the whole process; left set, they would
  // point later tests at deleted folders.
  gx::setContentFolderOverride({});
  ::unsetenv("GRAVLOX_CONTENT");
}
