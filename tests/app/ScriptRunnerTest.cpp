/*
 * Plays text scripts through ScriptRunner against a whole Game on the scripted host, then checks
 * the scene, the clock, the log and the captured output. Each test builds its own Scripted, boots
 * the game and hands over a script, which travels through a file on disk. The `expect` lines check
 * the state while the script runs, and the C++ checks look at what it left behind. Frames stepped
 * directly through the runner move the same runtime, so they add to the same clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace {

// Members are built in the order they stand, and the later ones lean on the earlier: the game's
// config needs the folder, and the runner needs the game's runtime and the output stream. The log
// comes first, so it exists before the game and outlives it.
struct Scripted {
  gx::test::LogCapture log;
  gx::test::TempFolder folder;
  Game game{config(), Game::Host::Scripted};
  std::ostringstream out;
  // A frame is a sixtieth of a second here, so `wait 1` takes about 60 frames.
  ScriptRunner runner{game.runtime(), 1.f / 60.f, out};

  gx::RuntimeConfig config() { return gx::test::testConfig(folder.path(), 7); }
  bool run(const std::string& text) {
    auto file = folder / "script.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the runner opens it. A named stream could still hold the text in
    // its buffer.
    std::ofstream(file) << text;
    return runner.runFile(file);
  }
};

}  // namespace

TEST(Script, PlaysTheBootFlowOnTheGameTimeline) {
  Scripted s;
  s.game.boot();
  EXPECT_TRUE(s.run("# boot, then the menu\n"
                    "frames 2\n"
                    "expect scene 0\n"
                    "wait 1\n"
                    "expect scene 1\n"
                    "prefs set SNS float 14.5\n"
                    "expect prefs.SNS 14.5\n"
                    "loader 2 2\n"
                    "wait 1\n"
                    "expect loading true\n"
                    "wait 1.5\n"
                    "expect scene 2\n"
                    "host send AndroidObj AdSuccessCallBack 1\n"
                    "state\n"))
      << gx::test::LogCapture::all();
  EXPECT_NE(s.out.str().find("\"scene\": 2"), std::string::npos);
  // Two frames plus waits of 1, 1 and 1.5 seconds come to about 3.533. The tolerance of 0.02 lets
  // the waits be off by one frame (0.0167) in total, but not by two.
  EXPECT_NEAR(s.game.runtime().time().time(), 2.0 / 60.0 + 3.5, 0.02);
}

TEST(Script, TheFirstBadLineIsReportedWithItsNumberAndStopsTheRun) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The bad values differ in kind: text that is no number, numbers that are not finite, and finite
  // ones outside the allowed range. 9223372036854775808 is two to the 63rd, one more than a signed
  // 64-bit integer can hold.
  for (const Case& c : {Case{"wait 1\nfly away\nwait 5\n", "script line 2: unknown command \"fly\""},
                        Case{"frames 1\nwait soon\n", "script line 2: wait: S \"soon\" is not a number"},
                        Case{"wait nan\n", "script line 1: wait: S \"nan\" is not a finite number"},
                        Case{"frames 9223372036854775808\n", "script line 1: frames: N \"9223372036854775808\" is out of range"},
                        Case{"timescale inf\n", "script line 1: timescale: S \"inf\" is not a finite number"},
                        Case{"timescale -1\n", "script line 1: timescale: S \"-1\" is out of range"},
                        Case{"timescale 1e5\n", "script line 1: timescale: S \"1e5\" is out of range"},
                        Case{"touch down 1 nan 3\n", "script line 1: touch: X \"nan\" is not a finite number"},
                        Case{"expect scene 3\n", "script line 1: \"scene\" is 0, expected 3"},
                        Case{"expect nothing.here 1\n", "script line 1: the state has no \"nothing.here\""},
                        Case{"prefs set QT int two\n", "script line 1: prefs: VALUE \"two\" is not a whole number"},
                        Case{"key \"q\n", "script line 1: a quoted argument is not closed"},
                        Case{"wait -1\n", "script line 1: wait: S \"-1\" is out of range"}}) {
    Scripted s;
    s.game.boot();
    s.runner.frames(1);
    EXPECT_FALSE(s.run(c.script)) << c.script;
    EXPECT_EQ(s.log.count("error", c.error), 1) << c.script << gx::test::LogCapture::all();
    // The first case runs one frame and `wait 1`, about 1.02 seconds. Had the `wait 5` after its
    // bad line run as well, the clock would be past 6.
    EXPECT_LT(s.game.runtime().time().time(), 2.0) << "nothing after the bad line runs";
    EXPECT_EQ(s.game.runtime().time().timeScale(), 1.f) << c.script << ": a refused line changes nothing";
  }
}

TEST(Script, TheCityAsTheFirstLineIsRefusedNamingThePathThatWorks) {
  // Before the boot scene has built ProgressManager and the loading screen, the city would
  // run without revival or the way back to the menu.
  Scripted s;
  // No frame is run between boot and the script, unlike in the test above, so the boot scene has
  // not had its turn when the line is read.
  s.game.boot();
  EXPECT_FALSE(s.run("scene 2\n"));
  EXPECT_EQ(s.log.count("error", "script line 1: scene: the boot scene has not run yet"), 1) << gx::test::LogCapture::all();
  EXPECT_EQ(s.log.count("error", "then `progress game`"), 1);
  // A scene change that was only put off would show up within these frames as scene 2.
  s.runner.frames(2);
  EXPECT_EQ(s.game.runtime().scenes().current(), 0) << "the refused line changed nothing: boot goes on";
}

TEST(Script, AWaitWhilePausedCountsRealTimeAndQuitEndsTheScript) {
  Scripted s;
  s.game.boot();
  // With the time scale at 0 the game's clock stands still, so a wait measured on it would never
  // end. The real clock still moves, and the script gets past the pause.
  EXPECT_TRUE(s.run("frames 2\ntimescale 0\nwait 2\nexpect scene 0\ntimescale 1\nquit\nwait 100\n"));
  EXPECT_TRUE(s.runner.quitRequested());
  // Two frames and `wait 2` make about 2.03 real seconds, so anything under 3 shows that the `wait
  // 100` after `quit` was not played.
  EXPECT_LT(s.game.runtime().time().unscaledTime(), 3.0);
}

TEST(Script, TheMenuLeadsIntoTheGameThroughTheLoadingScreen) {
  Scripted s;
  s.game.boot();
  EXPECT_TRUE(s.run("wait 1.2\n"
                    "expect scene 1\n"
                    // A tap is a press in one frame and a release, the click, in the next.
                    "ui tap QuitButton\n"
                    "frames 2\n"
                    "expect host.0.method QuitGame\n"
                    // The first press on a new phone unlocks deer mode, the second starts it.
                    "ui tap DeerButton\n"
                    "frames 2\n"
                    "expect menu.deerLabel unlocked\n"
                    "expect loading false\n"
                    "ui tap DeerButton\n"
                    "frames 2\n"
                    "ui tap PlayButton\n"
                    "frames 2\n"
                    "expect loading true\n"
                    "expect loader.musicPlaying true\n"
                    "expect prefs.SkinState 2\n"))
      << gx::test::LogCapture::all();
  // The deer scene is built a piece per frame after the screen's two seconds.
  for (int i = 0; i < 60 * 20 && s.game.runtime().scenes().current() != 3; ++i) s.runner.frames(1);
  // The loop above gives up after 1200 frames, twenty seconds at this step, so a load that never
  // finishes fails here instead of hanging.
  EXPECT_EQ(s.game.runtime().scenes().current(), 3) << "the first tap wins; the second is dropped";
}

TEST(Script, TheDebugOverlayShowsFrameTimeAndDrawCallsWhenAskedFor) {
  Scripted s;
  s.game.boot();
  EXPECT_TRUE(s.run("wait 1.2\nexpect overlay.on false\noverlay on\nwait 0.5\nexpect overlay.on true\n"))
      << gx::test::LogCapture::all();
  const std::string text = s.game.runtime().console().state()["overlay"]["text"];
  EXPECT_TRUE(text.starts_with("帧 ") && text.find(" ms（最慢 ") != std::string::npos) << text;
  EXPECT_NE(text.find("绘制 0 次"), std::string::npos) << "the null renderer draws nothing: " << text;
  // Sent straight to the console, because the refusal itself is what is checked.
  EXPECT_FALSE(s.game.runtime().console().execute("overlay maybe").ok);
}

TEST(Script, TheShowcaseDrawsTextAndPlaysItsBlastsWithSound) {
  Scripted s;
  s.game.boot();
  // The length of the last wait matters to the checks below: it has to take in one explosion but
  // not a second, and end while particles are still in the air.
  EXPECT_TRUE(s.run("wait 1.2\nsandbox show\nwait 2.5\n")) << gx::test::LogCapture::all();
  nlohmann::json state = s.game.runtime().console().state();
  int bangs = 0, music = 0;
  for (const auto& play : state["audio"]["recent"]) {
    bangs += play["clip"] == "explosion" && play["oneShot"] == true ? 1 : 0;
    // The looping music is counted by its starts, so one entry is right however long it has been
    // playing.
    music += play["clip"] == "loading_music_loop" ? 1 : 0;
  }
  EXPECT_EQ(bangs, 1) << state["audio"].dump();
  EXPECT_EQ(music, 1);
  EXPECT_GT(state["fx"]["particles"].get<int>(), 0);
}
