/*
 * Drives the generated city through its menus with console commands that press real buttons, and
 * reads the results from the console's state. Both journeys share the Visit helper, which runs a
 * few frames after each tap so that the game can react before the next check. The steps build on
 * each other: the shop needs the tutorial closed, and reviving needs the death before it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/CityRun.h"

namespace {

// A first visit to the generated city, through the screens around the game, by the
// console's real touches and the host's reward message as a player and the phone app
// would give them.
struct Visit {
  // Declared ahead of run, so it is built first and captures what the city logs while starting.
  gx::test::LogCapture log;
  gx::test::CityRun run{7};
  // Refers into run, so it has to stay declared after it.
  gx::Runtime& rt = run.runtime();

  // The assertion leaves only this function when it fails. The journey itself carries on with the
  // failure recorded.
  void command(const std::string& line) {
    const gx::CommandResult r = rt.console().execute(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.output;
  }
  void tap(const std::string& name) {
    command("ui tap " + name);
    run.frames(3);
  }
  // Stands in for the phone app's message that a video was watched to its end.
  void videoPays() {
    command("host send AndroidObj AdSuccessCallBack 1");
    run.frames(3);
  }
  // Counts lines, not occurrences: each comparison adds 0 or 1, so a line naming the part twice
  // still counts once.
  int carsNamed(const std::string& part) {
    std::istringstream list(rt.console().execute("car list").output);
    int n = 0;
    for (std::string line; std::getline(list, line);) n += line.find(part) != std::string::npos;
    return n;
  }
  // Counts 60 frames to the second, so 0.5 gives 30 frames.
  void seconds(float s) { run.frames(static_cast<int>(s * 60.f)); }
  nlohmann::json state() { return rt.console().state(); }
  float scale() { return rt.time().timeScale(); }
};

TEST(ScreensJourney, TutorialGiftAndAGunUnlockedByAVideoAtTheShop) {
  Visit v;
  ASSERT_EQ(v.state()["tutorial"]["shown"], true) << "a first visit opens on the tutorial";
  const int pages = v.state()["tutorial"]["pages"];
  // Starts at 1 because the first page is already open: three pages take two taps and end on page
  // 2.
  for (int i = 1; i < pages; ++i) v.tap("TutNext");
  EXPECT_EQ(v.state()["tutorial"]["page"], pages - 1);
  v.tap("TutorialClose");

  const int money = v.state()["money"];
  // Counted before the gift, since the city may already hold such cars and only the difference
  // matters.
  const int buggatis = v.carsNamed("Buggati");
  v.tap("GiftBtnObj");
  v.tap("GiftTake");
  EXPECT_EQ(v.state()["money"], money + 500);
  EXPECT_EQ(v.state()["gift"]["taken"], true);
  const nlohmann::json inventory = v.state()["inventory"];
  for (const nlohmann::json& gun : inventory["guns"]) {
    if (gun["name"].get<std::string>().find("Rifle") == std::string::npos) continue;
    EXPECT_EQ(gun["bought"], true) << "the gift's rifle";
    // A gun's slot is its index in realGuns, which need not be its place in the guns list.
    EXPECT_EQ(inventory["realGuns"][gun["slot"].get<size_t>()]["locked"], false);
  }
  v.seconds(0.5);
  EXPECT_EQ(v.log.count("warn", "no car was ordered"), 0);
  EXPECT_EQ(v.carsNamed("Buggati"), buggatis + 1) << "the gift's car is delivered";

  // At the shop, in front of the launcher, which the money cannot buy yet.
  const nlohmann::json guns = v.state()["inventory"]["realGuns"];
  // The launcher is the last entry, so its number follows the list when guns are added before it.
  const size_t launcher = guns.size() - 1;
  ASSERT_EQ(guns[launcher]["locked"], true);
  // Goes straight to execute and not through command, because this purchase is meant to be refused
  // and the log line below is the evidence.
  v.rt.console().execute("buy gun " + std::to_string(launcher));
  v.run.frames(3);
  EXPECT_EQ(v.log.count("info", "Not Enough Money"), 1);
  v.tap("shopBtn");
  // The buttons are numbered like realGuns, so the same index finds the launcher's.
  v.tap("BtnBuy" + std::to_string(launcher));
  EXPECT_EQ(v.state()["inventory"]["realGuns"][launcher]["locked"], true) << "nothing before the video pays";
  v.videoPays();
  EXPECT_EQ(v.state()["inventory"]["realGuns"][launcher]["locked"], false);
  v.tap("ShopClose");
}

TEST(ScreensJourney, PauseFromSlowMotionDieReviveAndGoHome) {
  Visit v;
  v.tap("TutorialClose");
  v.tap("SlowMoBTN");
  // Kept as measured, so the check after resuming holds whatever factor slow motion uses.
  const float slow = v.scale();
  ASSERT_LT(slow, 1.f);
  v.tap("PauseButton");
  EXPECT_EQ(v.scale(), 0.f);
  v.seconds(0.4);
  v.tap("ResumeButton");
  EXPECT_FLOAT_EQ(v.scale(), slow) << "back into slow motion";
  v.command("key tab");
  v.run.frames(2);

  const nlohmann::json pos = v.state()["player"]["pos"];
  // Keeps the player's x and z and changes only the height, so he drops from 90 above the place
  // where he stood.
  v.command("teleport " + std::to_string(pos[0].get<float>()) + " 90 " + std::to_string(pos[2].get<float>()));
  // Stops as soon as the game is over, or gives up after 60 * 20 = 1200 frames. The assertion
  // after it tells the two apart.
  for (int i = 0; i < 60 * 20 && v.state()["pause"]["gameOver"] != true; ++i) v.run.frames(1);
  ASSERT_EQ(v.state()["pause"]["gameOver"], true) << "the fall kills";
  v.command("key escape");
  v.run.frames(3);
  EXPECT_EQ(v.scale(), 0.f) << "Escape does not resume a dead game";
  v.tap("ReviveButton");
  v.videoPays();
  // Waits for both conditions, because the scene may have finished loading before the player is
  // reported alive.
  for (int i = 0; i < 60 * 10 && (v.rt.scenes().loading() || v.state()["player"]["alive"] != true); ++i) v.run.frames(1);
  EXPECT_EQ(v.state()["player"]["alive"], true) << "revived in a new city";
  // Slow motion and the stopped time of the death screen must not carry over into the rebuilt
  // city.
  EXPECT_EQ(v.scale(), 1.f);

  v.seconds(3.f);  // the loading screen fades away
  v.tap("PauseButton");
  v.seconds(0.4);
  v.tap("HomeButton");
  // Leaving takes some frames, so the menu, scene 1, is awaited for up to 600 of them.
  for (int i = 0; i < 60 * 10 && v.rt.scenes().current() != 1; ++i) v.run.frames(1);
  EXPECT_EQ(v.rt.scenes().current(), 1) << "home in the menu";
}

}  // namespace
