/*
 * Records one short city run for the whole suite, then plays its text back in fresh games. The
 * unchanged text must reach the recorded end state, and a text with one altered touch must be
 * reported as different. A separate test writes broken files and expects the RunReplay constructor
 * to throw with a message that points at the fault, before any game is built.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Game.h"
#include "app/LaunchOptions.h"
#include "app/Recording.h"
#include "app/RunReplay.h"
#include "engine/core/Console.h"
#include "engine/core/Prefs.h"
#include "engine/core/RunRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A short city run recorded as a player plays it: a look drag, keys, a typed console line and
// a message from the phone app, from a data folder that already holds his preferences.
class Replay : public ::testing::Test {
 protected:
  // Runs once for the suite, because booting a game and reaching the city is slow work that each
  // test would otherwise repeat.
  static void SetUpTestSuite() {
    folder_ = new gx::test::TempFolder;
    {
      // The inner block ends the game and its recorder before the file is read back below.
      Game game(gx::test::testConfig(folder_->path() / "player", 11), Game::Host::Desktop);
      gx::Runtime& rt = game.runtime();
      rt.prefs().setFloat("SNS", 21.f);
      // Written out before startRecording, since the recording is expected to carry the
      // preferences file that was there at its start.
      rt.prefs().flush();
      LaunchOptions o;
      o.record = (folder_->path() / "run.jsonl").string();
      auto recorder = startRecording(rt, o);
      game.boot();
      auto frames = [&rt](int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
      };
      frames(100);
      rt.console().execute("progress game");
      // Waits frame by frame until scene 2 is current and loaded, for at most 60 * 60 = 3600
      // frames, a minute of game time. If the city never comes, the first test's search for scene
      // 2 fails.
      for (int i = 0; i < 60 * 60 && (rt.scenes().current() != 2 || rt.scenes().loading()); ++i) frames(1);
      frames(30);
      rt.console().execute("ui tap TutorialClose");
      frames(5);
      // Finger 4 drags from x 900 to x 1000. The second test looks for that 1000 in the recording
      // and changes it.
      rt.input().touchDown(4, {900.f, 300.f});
      frames(2);
      rt.input().touchMove(4, {1000.f, 330.f});
      frames(2);
      rt.input().touchUp(4);
      rt.input().keyDown(gx::Key::W);
      frames(30);
      rt.input().keyUp(gx::Key::W);
      rt.postMessage("AndroidObj", "AdSuccessCallBack", "1");
      frames(10);
      // Called while the game still exists, so the recording is complete before either is torn
      // down.
      recorder->finish();
    }
    // The whole file becomes one string, so each test can copy and alter it without touching the
    // recording.
    std::ifstream in(folder_->path() / "run.jsonl");
    recording_ = new std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void TearDownTestSuite() {
    delete recording_;
    delete folder_;
  }

  // The run played again from `text` in a fresh game; the replay's verdict.
  static std::string replay(const std::string& text, int* code = nullptr) {
    const auto file = folder_->path() / "replayed.jsonl";
    // The temporary stream closes at the end of this statement, so the text is fully on disk
    // before RunReplay opens the file.
    std::ofstream(file) << text;
    RunReplay replay(file.string());
    LaunchOptions o;
    // The configuration comes from the recording and not from the test, so the game starts as the
    // recorded one did.
    gx::RuntimeConfig c = replay.config(o, true);
    c.logToFile = false;
    Game game(c, Game::Host::Desktop);
    gx::Runtime& rt = game.runtime();
    game.boot();
    // The body is empty because step does the work: it gets the frame function as a callback and
    // returns false when nothing is left to play.
    while (replay.step(rt, [&rt](float dt) { rt.frame(dt); })) {
    }
    std::ostringstream out;
    const int exit = replay.finish(rt, out);
    if (code) *code = exit;
    return out.str();
  }

  // Made anew for each test, unlike the two static members below, which the suite's set-up creates
  // and its tear-down deletes.
  gx::test::LogCapture log_;
  static inline gx::test::TempFolder* folder_ = nullptr;
  static inline std::string* recording_ = nullptr;
};

TEST_F(Replay, ARecordedCityRunPlaysAgainToTheSameStateFromTheRecordedPreferences) {
  ASSERT_NE(recording_->find("\"scene\":2,"), std::string::npos) << "the run reached the city";
  ASSERT_NE(recording_->find("\"prefs.json\":"), std::string::npos) << "the player's preferences go with it";
  ASSERT_EQ(recording_->find("TutorialClose\",\"t\":\"down\""), std::string::npos)
      << "the touch a command makes is the command's, not recorded twice";
  int code = -1;
  const std::string verdict = replay(*recording_, &code);
  EXPECT_EQ(code, 0) << verdict;
  EXPECT_NE(verdict.find("the state reached is the recorded one"), std::string::npos) << verdict;
}

// Guards against a replay that would report success whatever happened.
TEST_F(Replay, AReplayThatWentOtherwiseSaysWhere) {
  std::string changed = *recording_;
  const auto at = changed.find("\"x\":1000.0");
  ASSERT_NE(at, std::string::npos);
  // The text searched for is 10 characters long, quotes and colon included. The drag from x 900
  // now covers 300 instead of 100, so the look ends up elsewhere.
  changed.replace(at, 10, "\"x\":1200.0");
  int code = -1;
  const std::string verdict = replay(changed, &code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(verdict.find("differs from the recorded one at "), std::string::npos) << verdict;
}

// Each case pairs a file's text with a piece of the message it must cause, so the rest of the
// wording can change freely.
TEST(ReplayFile, ADamagedOrForeignRecordingIsRefusedWithItsLine) {
  const std::string header =
      R"({"gravlox":"recording","version":1,"seed":3,"options":{},"data":{}})"
      "\n";
  struct Case {
    std::string text, says;
  } cases[] = {
      {"", "is empty"},
      {"not json\n", "line 1"},
      {R"({"gravlox":"recording","version":9,"seed":3})"
       "\n",
       "version 9"},
      {R"({"gravlox":"recording","version":1,"seed":3,"data":{"../../.bashrc":"00"}})"
       "\n",
       "not a preferences or save file"},
      {R"({"gravlox":"recording","version":1,"seed":3,"data":{"prefs.json":"zz"}})"
       "\n",
       "not hexadecimal"},
      {header + R"({"dt":"soon"})" + "\n", "line 2: \"dt\" is not a number"},
      {header + R"({"dt":1e9})" + "\n", "line 2: \"dt\" is out of range"},
      {header + R"({"dt":0.1,"in":[{"t":"explode"}]})" + "\n", "unknown input \"explode\""},
      {header + R"({"dt":0.1,"in":[{"t":"keydown","key":"meta"}]})" + "\n", "no key is called \"meta\""},
      {header + R"({"end":{}})" + "\n" + R"({"dt":0.1})" + "\n", "line 3: lines after the end state"},
  };
  gx::test::TempFolder folder;
  for (const Case& c : cases) {
    const auto file = folder.path() / "bad.jsonl";
    // Truncates, because the cases share one file name and a shorter text must not keep the tail
    // of a longer one.
    std::ofstream(file, std::ios::trunc) << c.text;
    try {
      RunReplay replay(file.string());
      // Reached only when the constructor did not throw. The failure is recorded and the loop goes
      // on to the remaining cases.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
